// framework.h - the control framework the control, its objects and its
// pages are written on: text, exceptions, files and archives, the internet
// session, module states, COM objects with interface and dispatch maps,
// class factories, property exchange, the font holder and COleControl.
#pragma once

#include "platform/framework/app.h"
#include "platform/framework/archive.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/cstring.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/factory.h"
#include "platform/framework/file.h"
#include "platform/framework/fontholder.h"
#include "platform/framework/internet.h"
#include "platform/framework/module.h"
#include "platform/framework/olecontrol.h"
#include "platform/framework/olestream.h"
#include "platform/framework/propexchange.h"
