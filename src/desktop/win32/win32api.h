#pragma once
// <windows.h> as every file of the Windows back end and its tests includes it: the wide-character API,
// no min and max macros, and no VK_ macros (the virtual-key names are those of desktop/keys, which the
// macros would rewrite).

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOVIRTUALKEYCODES
#define NOVIRTUALKEYCODES
#endif

#include <windows.h>
