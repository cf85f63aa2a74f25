#pragma once
// The texture selector page of the painter's central area: a grid of the
// user textures with their load, save and delete buttons, and the texture
// database controls below it.

#include <QWidget>

class ISePa_TextureOps;

class CSePa_Selector : public QWidget
{
    Q_OBJECT

public:
    explicit CSePa_Selector(QWidget *parent = nullptr);

    // The main window's user-texture operations, shared by every selector;
    // set once by the main window (tests set a recording fake).
    static void SetTextureOps(ISePa_TextureOps *ops);

    // Stores the slot of the current texture (-1 = none) and rebuilds the grid.
    void Init(int index);
    // Hides the small buttons of every thumbnail.
    void Reset();

signals:
    void SigTextureSelect(int slot);
    void SigClose();

public slots:
    void OnClose();

private:
    int m_iCurrentIdx = -1;
};
