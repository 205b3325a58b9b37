// framework.h - the control framework the control, its objects and its
// pages are written on: text, exceptions, files and archives, the internet
// session, module states, and COM objects with interface and dispatch maps.
#pragma once

#include "platform/framework/app.h"
#include "platform/framework/archive.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/cstring.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/file.h"
#include "platform/framework/internet.h"
#include "platform/framework/module.h"
