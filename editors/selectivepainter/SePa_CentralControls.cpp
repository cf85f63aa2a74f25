/*
 * Keeps three pages in one stack and moves the user between them. An open slot first hands the
 * page its data, then switches to it, and then tells listeners to stop painting and to refresh.
 * The ways back, Escape and the close signals of the two temporary pages, all end in one slot that
 * shows the image again. Start, exit, updates and shortcut creation are passed on to the image
 * view alone.
 */
#include "editors/selectivepainter/SePa_CentralControls.h"

#include "editors/selectivepainter/SePa_ColorWheel.h"
#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_Selector.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

CSePa_CentralControls::CSePa_CentralControls(ISePa_Host *host, QWidget *parent)
    : GUI::CLocalSectionFrame(parent), m_pSelectivePainter(host)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    m_pStack = new QStackedWidget(this);
    layout->addWidget(m_pStack);

    // The image page: the view alone, without margins.
    auto *imagePage = new QWidget(m_pStack);
    auto *imageLayout = new QVBoxLayout(imagePage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_pImage = new CSePa_Image(host, imagePage);
    imageLayout->addWidget(m_pImage);
    m_pSelector = new CSePa_Selector(m_pStack);
    m_pColorWheel = new CSePa_ColorWheel(m_pStack);
    // The order of these three calls must match the values of EArea, since ShowArea and
    // CurrentArea cast between the enum and the stack index.
    m_pStack->addWidget(imagePage);
    m_pStack->addWidget(m_pSelector);
    m_pStack->addWidget(m_pColorWheel);

    m_pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window context lets Escape work wherever the focus sits in the window. It starts disabled so
    // that it does not take the key while the image is shown.
    m_pEscape->setContext(Qt::WindowShortcut);
    m_pEscape->setEnabled(false);
    connect(m_pEscape, &QShortcut::activated, this, &CSePa_CentralControls::OnCloseCentralControls);
    connect(m_pSelector, &CSePa_Selector::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);
    connect(m_pColorWheel, &CSePa_ColorWheel::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);
}

void CSePa_CentralControls::Init()
{
    ShowArea(eAREA_IMAGE);
    m_pImage->Init();
}

void CSePa_CentralControls::Exit()
{
    m_pImage->Exit();
}

void CSePa_CentralControls::ShowArea(EArea area)
{
    m_pEscape->setEnabled(area == eAREA_SELECTOR || area == eAREA_COLORWHEEL);
    m_pStack->setCurrentIndex(int(area));
}

bool CSePa_CentralControls::IsImageActive() const
{
    return m_pStack->currentIndex() == int(eAREA_IMAGE);
}

CSePa_CentralControls::EArea CSePa_CentralControls::CurrentArea() const
{
    return EArea(m_pStack->currentIndex());
}

void CSePa_CentralControls::Update(quint32 flags)
{
    m_pImage->Update(flags);
}

void CSePa_CentralControls::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    m_pImage->CreateShortcuts(helper);
}

void CSePa_CentralControls::OnOpenSelector(int index)
{
    m_pSelector->Init(index);
    ShowArea(eAREA_SELECTOR);
    emit SigStopPainting();
    emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_CentralControls::OnResetSelector()
{
    m_pSelector->Reset();
}

void CSePa_CentralControls::OnOpenColorWheel(int id, QColor colour)
{
    // The colour must be stored before the page is shown: showing the wheel places the marker,
    // which reads that colour.
    m_pColorWheel->Init(id, colour);
    ShowArea(eAREA_COLORWHEEL);
    emit SigStopPainting();
    emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_CentralControls::OnCloseCentralControls()
{
    ShowArea(eAREA_IMAGE);
    emit SigUpdate(eUPDATE_REFRESH);
}
