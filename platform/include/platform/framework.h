// framework.h - the control framework the control, its objects and its
// pages are written on: text, exceptions, files and archives, the internet
// session, module states, COM objects with interface and dispatch maps,
// class factories, property exchange, the font holder, COleControl, and
// windows, dialogs, data exchange and property pages with their frame.
#pragma once

#include "platform/framework/app.h"
#include "platform/framework/archive.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/cstring.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/factory.h"
#include "platform/framework/file.h"
#include "platform/framework/fontholder.h"
#include "platform/framework/internet.h"
#include "platform/framework/module.h"
#include "platform/framework/msgmap.h"
#include "platform/framework/olecontrol.h"
#include "platform/framework/olestream.h"
#include "platform/framework/propexchange.h"
#include "platform/framework/propframe.h"
#include "platform/framework/proppage.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/wnd.h"
