// A photo named at start is shown before the presets dock makes the cards
// of the add-ons and of the user; the first turn of the event loop makes
// them, and the dock then holds every card in the order and the state a
// start without a photo gives them once the same photo is opened: the
// search finds them, the categories count them, the card of the look that
// is on stays the only one marked.

#include "AppTestUtil.h"
#include "app/Addons.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "platform/Paths.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>

namespace test_StartPresetCards_local {

class StartPresetCards : public apptest::WindowSuite<>
{
protected:
    // Two built-in presets, the operator add-on's presets and one user
    // preset, and a small photo.
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>(
            "start-cards", QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini"});
        const QString package = QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
        ASSERT_EQ(addons::import(platform::userFolder(), package + addonpackage::kDescriptor).outcome,
                  addons::EImport::Imported);
        const QString user = HDRPresetsDockWidget::UserFolder() + "varnookpp_vu_000001.ini";
        ASSERT_TRUE(QFile::copy(m_pWorld->dataFolder() + "/settings/varnookpp_v3_000_neutral.ini", user));
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner);
        m_sPhoto = m_pWorld->filesFolder() + "/start.jpg";
        QImage photo(160, 100, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x, y * 2, (x + y) & 0xff));
        ASSERT_TRUE(photo.save(m_sPhoto, "JPG", 95));
    }
    void TearDown() override { m_pWorld.reset(); }

    // What the dock shows of every card and of its header, with `search`
    // in the search line.
    static QStringList DockState(HDRPresetsDockWidget *dock, const QString &search)
    {
        dock->GetSearchLineEdit()->setText(search);
        QStringList state;
        for (int i = 0; i < dock->GetPresetCount(); ++i) {
            HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
            const CPostProcessing *preset = card->GetPostProcessing();
            state << QStringLiteral("%1|%2|shown %3|marked %4|current %5|failed %6|film %7|size %8x%9")
                         .arg(preset->GetSettingsPath().section('/', -1), card->title())
                         .arg(card->m_bShown)
                         .arg(card->IsLabelHighlighted())
                         .arg(card->m_bCurrentPreset)
                         .arg(card->m_bLoadFailed)
                         .arg(preset->GetFilmTyp())
                         .arg(card->width())
                         .arg(card->height());
        }
        for (int i = 0; i < dock->GetFilterButtonCount(); ++i)
            state << QStringLiteral("button %1 %2").arg(dock->GetCategoryName(i)).arg(dock->GetFilterButton(i)->isEnabled());
        for (int i = 0; i < dock->GetFilterTagComboBox()->count(); ++i)
            state << QStringLiteral("tag ") + dock->GetFilterTagComboBox()->itemText(i);
        return state;
    }

    // The values the finishing panels set on every card, card by card.
    static QStringList FinishingValues(HDRPresetsDockWidget *dock)
    {
        QStringList values;
        for (int i = 0; i < dock->GetPresetCount(); ++i) {
            const CPostProcessing *preset = dock->GetPresetGroupBox(unsigned(i))->GetPostProcessing();
            values << QStringLiteral("%1|grey %2 %3|film %4")
                          .arg(preset->GetSettingsPath().section('/', -1))
                          .arg(preset->GetGreyScaleColor())
                          .arg(preset->GetGreyScaleSaturation())
                          .arg(preset->GetFilmTyp());
        }
        return values;
    }

    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    QString m_sPhoto;
};

TEST_F(StartPresetCards, ThePhotoIsShownFirstThenEveryCardIsMadeAsWithoutAPhotoAtStart)
{
    const QString addonFolder = platform::userFolder() + "Addons/settings/";
    const int builtIn = 2;
    const int addonCards = QDir(addonFolder).entryList({"*.ini"}, QDir::Files).size();
    ASSERT_GT(addonCards, 100);

    QStringList expected;
    {
        HDRMainWindow w(-1, QString(), QStringLiteral("test system"));
        HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
        ASSERT_EQ(dock->GetPresetCount(), builtIn + addonCards + 1) << "without a photo every card is made at once";
        w.loadImage(m_sPhoto);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        expected = DockState(dock, QString());
        // Found by the search: an add-on card by its title, the user card
        // by the built-in title it copies.
        const HDRPresetGroupBox *addon = dock->GetPresetGroupBox(unsigned(builtIn + addonCards / 2));
        for (const QString &search : {addon->GetPostProcessing()->GetDisplayName(), QStringLiteral("Neutral")})
            expected << QStringLiteral("search ") + search << DockState(dock, search);
    }

    HDRMainWindow w(-1, m_sPhoto, QStringLiteral("test system"));
    HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
    ASSERT_NE(w.m_pExposureSeries, nullptr) << "the photo named at start is open";
    ASSERT_NE(w.m_pCurrentPostProcessing, nullptr) << "and calculated with the first card's look";
    EXPECT_EQ(dock->GetPresetCount(), builtIn) << "the photo is shown before the other cards are made";
    EXPECT_TRUE(dock->GetPresetGroupBox(0)->IsLabelHighlighted());
    ASSERT_TRUE(apptest::waitFor([&] { return dock->GetPresetCount() == builtIn + addonCards + 1; }));
    QStringList state = DockState(dock, QString());
    const HDRPresetGroupBox *addon = dock->GetPresetGroupBox(unsigned(builtIn + addonCards / 2));
    for (const QString &search : {addon->GetPostProcessing()->GetDisplayName(), QStringLiteral("Neutral")})
        state << QStringLiteral("search ") + search << DockState(dock, search);
    EXPECT_EQ(state, expected);
}

// Values set on every card while the cards wait are on the cards made
// afterwards, the last one set of each kind.
TEST_F(StartPresetCards, ValuesSetOnEveryCardMeanwhileReachTheCardsMadeLater)
{
    HDRMainWindow w(-1, m_sPhoto, QStringLiteral("test system"));
    HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
    ASSERT_TRUE(dock->HasPendingCards());
    dock->SetAllFilmTypes(7);
    dock->SetAllFilmTypes(3);
    dock->SetAllGreyScale(0.25f, 0.75f);
    ASSERT_TRUE(apptest::waitFor([&] { return !dock->HasPendingCards(); }));
    ASSERT_GT(dock->GetPresetCount(), 100);
    for (int i = 0; i < dock->GetPresetCount(); ++i) {
        const CPostProcessing *preset = dock->GetPresetGroupBox(unsigned(i))->GetPostProcessing();
        EXPECT_EQ(preset->GetFilmTyp(), 3) << i;
        EXPECT_EQ(preset->GetGreyScaleColor(), 0.25f) << i;
        EXPECT_EQ(preset->GetGreyScaleSaturation(), 0.75f) << i;
    }
}

// A project named at start is read while the add-on and user cards wait:
// the grey conversion it brings back reaches every card, those made
// afterwards too, as when the same project is opened in a running window.
TEST_F(StartPresetCards, AProjectNamedAtStartGivesItsGreyConversionToTheCardsMadeAfterIt)
{
    const QString project = m_pWorld->filesFolder() + "/grey.varnookProject";
    {
        HDRMainWindow w(-1, QString(), QStringLiteral("test system"));
        w.loadImage(m_sPhoto);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        w.m_pPostProcessingDockWidget->m_pColorFilterGreenButton->click();
        w.m_sProjectPath = project;
        ASSERT_TRUE(w.saveProjectFile());
    }
    QStringList expected;
    {
        HDRMainWindow w(-1, QString(), QStringLiteral("test system"));
        w.openProject(project);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        const CPostProcessing *first = w.m_pPresetsDockWidget->GetPresetGroupBox(0)->GetPostProcessing();
        ASSERT_FLOAT_EQ(first->GetGreyScaleColor(), 1.0f / 3.0f) << "the project holds the green filter";
        ASSERT_GT(first->GetGreyScaleSaturation(), 0.0f);
        expected = FinishingValues(w.m_pPresetsDockWidget);
    }

    HDRMainWindow w(-1, project, QStringLiteral("test system"));
    HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
    ASSERT_NE(w.m_pExposureSeries, nullptr) << "the project named at start is open";
    ASSERT_TRUE(apptest::waitFor([&] { return !dock->HasPendingCards(); }));
    const QStringList values = FinishingValues(dock);
    ASSERT_EQ(values.size(), expected.size());
    QStringList differing;
    for (int i = 0; i < values.size(); ++i)
        if (values[i] != expected[i])
            differing << values[i] + " where a running window has " + expected[i].section('|', 1);
    EXPECT_TRUE(differing.isEmpty()) << differing.size() << " cards, the first: "
                                     << differing.mid(0, 3).join("; ").toStdString();
}

} // namespace test_StartPresetCards_local
