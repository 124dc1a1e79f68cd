// The one way into OpenGL: libepoxy resolves every entry point on first use against the context
// that is current, so no loader call has to run after the context is made. Include this, never a
// system GL header, so the GL the game sees is the same everywhere.
#pragma once
#include <epoxy/gl.h>
