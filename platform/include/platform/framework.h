// framework.h - the control framework the control, its objects and its
// pages are written on: text, exceptions, files and archives, the internet
// session, the module state.
#pragma once

#include "platform/framework/app.h"
#include "platform/framework/archive.h"
#include "platform/framework/cstring.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/file.h"
#include "platform/framework/internet.h"
