// The main window's user-texture operations as the texture selector sees
// them: each call goes to the window's method of the same purpose
// (MainWindowUserTextures.cpp, MainWindowHistory.cpp).

#include "app/MainWindowTextureOps.h"

#include "app/HDRMainWindow.h"
#include "editors/selectivepainter/SePa_Selector.h"
#include "editors/selectivepainter/SePa_TextureOps.h"

#include <memory>

namespace {

// Lets the texture selector work on the main window without knowing its class: each operation is
// passed straight to the window and its result returned unchanged. One instance exists at a time,
// owned here, while the selector holds a plain pointer to it. It keeps a reference to the window,
// so the window has to unregister before it is destroyed.
class CMainWindowTextureOps : public ISePa_TextureOps
{
public:
    explicit CMainWindowTextureOps(HDRMainWindow &window) : m_Window(window) {}

    HDRMainWindow &Window() const { return m_Window; }

    bool IsUserTexture(int slot) const override { return m_Window.SelectivePainterIsUserTexture(slot); }
    QString ImageFileDialog() override { return m_Window.ImageFileDialog(); }
    int RemoveUserTexture(int slot) override { return m_Window.SelectivePainterRemoveUserTexture(slot); }
    int RemoveAllUserTextures() override { return m_Window.SelectivePainterRemoveAllUserTextures(); }
    void UpdateTextures() override { m_Window.SelectivePainterUpdateTextures(); }
    int LoadAndCreateUserTexture(const QString &path, int slot) override
    {
        return m_Window.SelectivePainterLoadAndCreateUserTexture(path, slot);
    }
    int SaveUserTextureAsImage(const QString &path, int slot) override
    {
        return m_Window.SelectivePainterSaveUserTextureAsImage(path, slot);
    }
    QString TextureDatabaseLoadFileDialog() override { return m_Window.TextureDatabaseLoadFileDialog(); }
    QString TextureDatabaseSaveFileDialog() override { return m_Window.TextureDatabaseSaveFileDialog(); }
    int LoadTextureDatabase(const QString &path) override { return m_Window.SelectivePainterLoadTextureDatabase(path); }
    int SaveTextureDatabase(const QString &path) override { return m_Window.SelectivePainterSaveTextureDatabase(path); }

private:
    HDRMainWindow &m_Window;
};

std::unique_ptr<CMainWindowTextureOps> s_pOps;

} // namespace

void RegisterSelectivePainterTextureOps(HDRMainWindow *window)
{
    if (!window) return;
    // A further registration replaces the earlier one, so the last window registered serves the
    // selectors.
    s_pOps = std::make_unique<CMainWindowTextureOps>(*window);
    CSePa_Selector::SetTextureOps(s_pOps.get());
}

void UnregisterSelectivePainterTextureOps(HDRMainWindow *window)
{
    // If window A registers, then B, a late call for A finds B's operations and leaves them in
    // place.
    if (!s_pOps || &s_pOps->Window() != window) return;
    // The selector's pointer is cleared before the object is destroyed, otherwise it would dangle.
    // Operations set by someone else stay.
    if (CSePa_Selector::TextureOps() == s_pOps.get()) CSePa_Selector::SetTextureOps(nullptr);
    s_pOps.reset();
}
