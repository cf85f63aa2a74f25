#pragma once
// The texture selector of the selective painter reaches the main window's
// user-texture operations through ISePa_TextureOps; the window registers
// its own while it lives.

class HDRMainWindow;

// Makes the window's operations the ones every texture selector uses.
void RegisterSelectivePainterTextureOps(HDRMainWindow *window);
// Withdraws them when they are the given window's.
void UnregisterSelectivePainterTextureOps(HDRMainWindow *window);
