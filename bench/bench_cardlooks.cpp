// What a photographer sees of a preset against what is saved: every preset
// of the program (the built-in ones and those of the operator add-on
// package) on photographs of different kinds and sizes, rendered as the
// program renders it for the presets dock's card (at the card's size, and
// first at a sixteenth of its area, enlarged, as the dock renders a card
// whose cost it does not know yet), for the preview (the main window's run
// on the series' preview picture) and at full size (the saved result). The
// card and the preview are what the program ends showing: where the run
// lacked a picture-wide figure of the full size, or the look is drawn from
// detail finer than the render's pixel, the card made from the photograph
// and the full-size run made small by area that replace them (the renders
// come in the program's order on a photograph just opened, before any
// figure of the full size is kept); the preview's fast render, shown until
// then, is measured too ("preview_fast"). Each
// small render is compared with the saved result made as small as it with
// smooth scaling (the first render's reference is made as small as the
// first render and then enlarged to the card as the card is). The card
// test (tests/app/test_AddonPresets.cpp) opens its photographs, makes its
// references and reads its figures the same way (tests/support/CardLooks.h).
//
// Figures, per preset, photograph and render:
//   net    the mean difference in 8-bit levels over every channel of every
//          pixel, minus the same figure with every operator switched off
//          (what the pipeline and the scaling cost alone; it is the same
//          for every preset, since a preset without active operators runs
//          only the fixed stages, so it is measured once per photograph);
//   white  the share of blown white pixels (all three channels at 250 or
//          more of 255) of the render minus that of the saved result made
//          small, in percentage points.
// The limits, per render (kLimits):
//   render        net     white     black (thresholds)  counted
//   first         20      3 points  3 points            yes
//   card          10      3 points  3 points            yes
//   preview       10      3 points  3 points            yes
//   preview_fast  10      3 points  3 points            no (replaced)
// A render beyond them is marked with "!"; the list of the presets over the
// limits counts the first render, the card and the preview as shown at the
// end. A hard threshold or a dither (Schwarz-Weiss, Dither) draws a fine
// speckle of black and white that averages to grey when made small, so its
// net and white figures cannot hold; it is judged by what a smaller render
// can keep, its share of black pixels
// (all three channels below mid-grey, 128 of 255) against that of the
// saved result made small as the render is shown, alone (its cells show it
// after net and white), also printed after the table for those presets:
//   black  the render's share of black pixels minus that of the saved
//          result made as small (and, for the first render, enlarged as
//          it is), in percentage points.
// Made small, the speckle's share of black pixels is about the full size's
// at the card's and the preview's size; the first render's smooth
// enlargement turns the edges of its blobs grey and moves the share by
// several points, for the saved result made as small alike, so only the
// picture made as small is a reference the render can reach. The full
// size's share is printed beside it.
//
// The program prints the machine, each photograph's sizes and scales with
// its baseline, one line per preset as it goes (to standard error), then a
// table of the presets sorted worst first (each preset's worst photograph
// for every render) and the list of those over the limits.
//
// Options (each also as an environment variable):
//   --presets=REGEX  MP_SURVEY_PRESETS  the preset files (name without
//                    ".ini") or stored names to run; all unless set
//   --photos=a,b     MP_SURVEY_PHOTOS   the photographs by key (below); all
//                    unless set
//   --more=P@WxH,..  MP_SURVEY_MORE     photographs beyond the table below, each
//                    a file worked on at W x H, keyed by its file name;
//                    --photos may name them
//   --csv=FILE       MP_SURVEY_CSV      every figure, one row per preset,
//                    photograph and render, written as the run goes
//   --worst=N        MP_SURVEY_WORST    rows of the table (20; 0: all)
//   --merge=a,b      MP_SURVEY_MERGE    renders nothing: the table and the
//                    list of the CSV files of several runs (parts of the
//                    survey run side by side, e.g. by --presets ranges)
//   --preview-scale=S  MP_SURVEY_PREVIEW_SCALE  the preview picture's share
//                    of the photograph's side (0.4 unless set; the preview
//                    size setting is chosen per photograph to give it)
//   --preview-mp=X   MP_SURVEY_PREVIEW_MP  instead, the preview size setting
//                    in megapixels for every photograph (the program starts
//                    with 1), whatever scale that gives
//   --floor=1        MP_SURVEY_FLOOR    also runs the full size on the
//                    photograph holding only each render's detail (made as
//                    small by area and enlarged again bilinearly) and prints,
//                    net of the same figures without operators, how far that
//                    result made small lies from the saved result made small
//                    (what is lost below the render's pixel) and from the
//                    render (what the render does otherwise than the full
//                    size on the detail it sees); three more full-size runs
//                    a photograph
//   MP_BENCH_THREADS the core's threads (8 unless set)
//   MP_BENCH_KERNEL_OUTPUT=1  the operators' own timing lines and Qt's
//                    warnings on standard error (dropped unless set), so
//                    that standard output holds the report alone
//
// The 24-megapixel photograph costs most of the time: it holds more pixels
// than the five others together, and the costliest looks grow faster than
// their pixel count (fire's flames are as long as the picture is wide).
// --photos without "seeding24" leaves it out; runs of parts side by side (by --photos, or by
// --presets ranges of the file numbers), each with a CSV of its own, make
// one table with --merge.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchTextures.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "platform/Paths.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PresetThumbnailBudget.h"
#include "resources/generate/AddonPackage.h"
#include "tests/support/CardLooks.h"
#include "tests/support/LookMeasure.h"

#include <QApplication>
#include <QtGlobal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using namespace mpbench;


// The photographs: a key, the file, the size it is worked on at and what it
// is. The portrait and the 24-megapixel photograph are enlarged smoothly
// (FreeImage's bilinear filter) from 512 x 512 and 5312 x 2988, keeping
// their shapes.
struct SPhotoSource {
    const char *key, *path;
    int w, h;
    const char *kind;
};
const SPhotoSource kPhotos[] = {
    {"sky", "/usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", 1800, 1350,
     "mountain landscape with sky"},
    {"interior", "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg", 1200, 1799, "room interior"},
    {"portrait", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png", 1200, 1200,
     "studio portrait (enlarged from 512 x 512)"},
    {"forest", "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 1800, 1198,
     "autumn forest above a meadow"},
    {"meadow1mp", "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg", 1120, 896, "green meadow, 1 megapixel"},
    {"seeding24", "/usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg", 6532, 3674,
     "backlit dandelions, 24 megapixels (enlarged from 5312 x 2988)"},
};

enum ERender { eFirst, eCard, ePreview, ePreviewFast, kRenders };
const char *const kRenderNames[kRenders] = {"first", "card", "preview", "preview_fast"};

// The limits of each render (see the header): net levels, points of blown
// white, points of black pixels for a threshold preset, and whether a
// render over them counts in the list of those over the limits (the fast
// preview is shown only until the program replaces it).
struct SLimits {
    double net, white, black;
    bool judged;
};
constexpr SLimits kLimits[kRenders] = {
    {20.0, 3.0, 3.0, true},  // first
    {10.0, 3.0, 3.0, true},  // card
    {10.0, 3.0, 3.0, true},  // preview
    {10.0, 3.0, 3.0, false}, // preview_fast
};

using cardlooks::SPhotoSeries;

// One render against its reference: the mean difference (8-bit levels,
// every channel), both blown-white shares and the render's share of black
// (tests/support/CardLooks.h).
using SMeasure = cardlooks::SLook;

// The presets of hard thresholds, judged by their share of black pixels
// against the full-size saved result's (by the file name's end).
const char *const kThresholdPresets[] = {"_BlackWhite", "_DitherFS"};
bool isThresholdPreset(const std::string &key)
{
    for (const char *t : kThresholdPresets)
        if (key.size() >= std::strlen(t) && key.compare(key.size() - std::strlen(t), std::string::npos, t) == 0)
            return true;
    return false;
}

SMeasure measure(const QImage &shown, const QImage &ref) { return cardlooks::lookOf(shown, ref); }

// The three renders of a photograph and their references.
struct SRenders {
    SMeasure m[kRenders];
    // With --floor: the full-size result of the photograph holding only the
    // detail of each render (made as small by area, enlarged again), made
    // small, against the saved result made small (floor) and against the
    // render (render): what is lost below the render's pixel, and what the
    // render does otherwise than the full size on the detail it sees.
    double floor[kRenders] = {}, floorRender[kRenders] = {};
    double savedCpu = 0.0, savedBlack = 0.0; // the full-size result's share of black pixels
    bool ok = false;
};

// A photograph loaded for the survey, with the card's sizes.
struct SPhoto {
    const SPhotoSource *src = nullptr;
    SPhotoSeries series;
    QSize card, first;
};

bool g_floor = false;

// Renders the card's preset as the program shows it on a photograph just
// opened (tests/support/CardLooks.h: the card and the preview as the
// program ends them, the preview's fast render beside) and measures each
// small render against the saved result made small.
SRenders renderAll(HDRPresetGroupBox &card, SPhoto &photo)
{
    SRenders r;
    CPostProcessing *preset = card.GetPostProcessing();
    SPhotoSeries &s = photo.series;
    const cardlooks::SShown shown = cardlooks::shownRenders(card, s, photo.first);
    r.savedCpu = shown.savedCpu;
    if (!shown.ok)
        return r;
    const QImage &saved = shown.saved;
    r.savedBlack = cardlooks::blackShareOf(saved);
    QImage shownOf[kRenders], refOf[kRenders];
    // A card that holds its first render back shows its look first as the
    // card made from the photograph.
    shownOf[eFirst] = shown.firstHeldBack ? shown.card : shown.first, shownOf[eCard] = shown.card;
    shownOf[ePreview] = shown.preview, shownOf[ePreviewFast] = shown.previewFast;
    refOf[eFirst] = cardlooks::savedMadeSmall(shown, shown.firstHeldBack ? photo.card : photo.first, photo.card);
    refOf[eCard] = cardlooks::savedMadeSmall(shown, photo.card, photo.card);
    for (ERender k : {ePreview, ePreviewFast})
        refOf[k] = cardlooks::savedMadeSmall(shown, shownOf[k].size(), shownOf[k].size());
    for (int k = 0; k < kRenders; ++k)
        r.m[k] = measure(shownOf[k], refOf[k]);
    if (g_floor) {
        preset->SetAccordingExposureSeries(&s);
        for (ERender k : {eFirst, eCard, ePreview}) {
            const QSize at =
                k == eFirst && !shown.firstHeldBack ? photo.first : (k == eCard ? photo.card : QSize(s.w, s.h));
            std::vector<std::uint16_t> detail = lookmeasure::detailOf(s.full, s.fullW, s.fullH, at.width(), at.height());
            if (!CPostProcessing::InitBuffer(detail.data(), QSize(s.fullW, s.fullH), QSize(s.fullW, s.fullH), false))
                return r;
            preset->Process(unsigned(s.fullW), unsigned(s.fullH), false);
            const QImage f = cardlooks::madeSmall(CPostProcessing::GetBuffer(), CPostProcessing::GetBufferSize(), at,
                                                  refOf[k].size());
            r.floor[k] = measure(f, refOf[k]).levels;
            r.floorRender[k] = measure(shownOf[k], f).levels;
        }
        preset->SetAccordingExposureSeries(nullptr);
    }
    r.ok = r.m[eFirst].valid && r.m[eCard].valid && r.m[ePreview].valid && r.m[ePreviewFast].valid;
    return r;
}

struct SPresetFile {
    QString path;
    std::string key; // the file name without ".ini"
};

// The built-in presets, then the package's, each in file-name order as the
// presets dock lists them.
std::vector<SPresetFile> presetFiles()
{
    std::vector<SPresetFile> out;
    const QString data = platform::programDataFolder();
    const std::pair<QString, QString> folders[] = {
        {data + "settings/", QStringLiteral("varnookpp_v3_*.ini")},
        {data + "addons/" + addonpackage::kFolder + "/settings/", QString(addonpackage::kPresetPrefix) + "*.ini"}};
    for (const auto &[folder, pattern] : folders) {
        const QDir dir(folder);
        for (const QString &f : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
            QString key = f;
            key.chop(4);
            out.push_back({dir.filePath(f), key.toStdString()});
        }
    }
    return out;
}

std::string option(int argc, char **argv, const char *name, const char *env, const char *fallback)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(prefix, 0) == 0)
            return std::string(argv[i]).substr(prefix.size());
    const char *e = std::getenv(env);
    return e ? std::string(e) : std::string(fallback);
}

// The report's stream: standard output as the program found it. The
// operators print their timing lines to standard output whatever the core's
// output setting says; they go to standard error, or nowhere.
std::FILE *g_report = stdout;
// Rows of the table; 0: all.
int g_worst = 20;

void separateReport(bool keepKernelOutput)
{
    std::fflush(g_report);
    const int reportFd = dup(1);
    const int sink = keepKernelOutput ? dup(2) : open("/dev/null", O_WRONLY);
    if (reportFd < 0 || sink < 0)
        return;
    dup2(sink, 1);
    close(sink);
    if (std::FILE *f = fdopen(reportFd, "w"))
        g_report = f;
    if (!keepKernelOutput)
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        });
}

// One figure of the survey: a preset on a photograph in one render.
struct SRecord {
    std::string key, name, photo;
    int render = 0;
    double net = 0.0, white = 0.0; // levels; percentage points
    // Shares of black pixels, per cent: the render's and the saved result's
    // made as small.
    double black = 0.0, savedBlack = 0.0;
};

// How far a figure is over its render's limits: 1 at a limit, above 1 over
// it. A threshold preset by its share of black pixels alone.
double overness(const SRecord &r)
{
    const SLimits &l = kLimits[r.render >= 0 && r.render < kRenders ? r.render : eCard];
    if (isThresholdPreset(r.key))
        return std::abs(r.black - r.savedBlack) / l.black;
    return std::max(r.net / l.net, std::abs(r.white) / l.white);
}

std::string cell(const SRecord &r)
{
    char b[160];
    if (isThresholdPreset(r.key))
        std::snprintf(b, sizeof b, "%.1f / %+.1f, black %+.1f %s%s", r.net, r.white, r.black - r.savedBlack,
                      r.photo.c_str(), overness(r) > 1.0 ? " !" : "");
    else
        std::snprintf(b, sizeof b, "%.1f / %+.1f %s%s", r.net, r.white, r.photo.c_str(), overness(r) > 1.0 ? " !" : "");
    return b;
}

// The table of the presets, each with its worst photograph for every
// render, sorted by the preset's worst figure, and the list of those over
// the limits.
void report(const std::vector<SRecord> &records, const std::string &photoList)
{
    struct SLine {
        std::string key, name;
        const SRecord *w[kRenders] = {};
        double over = -1e9;
    };
    std::vector<SLine> lines;
    for (const SRecord &r : records) {
        auto l = std::find_if(lines.begin(), lines.end(), [&](const SLine &x) { return x.key == r.key; });
        if (l == lines.end()) {
            lines.push_back({r.key, r.name, {}, -1e9});
            l = lines.end() - 1;
        }
        if (r.render < 0 || r.render >= kRenders)
            continue;
        const SRecord *&w = l->w[r.render];
        if (!w || overness(r) > overness(*w))
            w = &r;
        if (kLimits[r.render].judged)
            l->over = std::max(l->over, overness(r));
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const SLine &l) { return !l.w[eFirst] || !l.w[eCard] || !l.w[ePreview]; }),
                lines.end());
    std::stable_sort(lines.begin(), lines.end(), [](const SLine &a, const SLine &b) { return a.over > b.over; });
    const std::size_t n = g_worst > 0 ? std::min(lines.size(), std::size_t(g_worst)) : lines.size();
    std::fprintf(g_report,
                 "\nThe %zu worst of %zu presets on %s: each render's worst photograph, net levels / blown white "
                 "points against the saved result made small (! over the limits: first render %.0f levels, card "
                 "and preview %.0f, %.0f points of white; a threshold preset's black pixels within %.0f points)\n",
                 n, lines.size(), photoList.c_str(), kLimits[eFirst].net, kLimits[eCard].net, kLimits[eCard].white,
                 kLimits[eCard].black);
    std::fprintf(g_report, "| # | Preset | Name | First render | Card | Preview | Preview (fast) |\n"
                           "|---|---|---|---|---|---|---|\n");
    for (std::size_t j = 0; j < n; ++j) {
        const SLine &l = lines[j];
        std::fprintf(g_report, "| %zu | %s | %s | %s | %s | %s | %s |\n", j + 1, l.key.c_str(), l.name.c_str(),
                     cell(*l.w[eFirst]).c_str(), cell(*l.w[eCard]).c_str(), cell(*l.w[ePreview]).c_str(),
                     l.w[ePreviewFast] ? cell(*l.w[ePreviewFast]).c_str() : "-");
    }
    // The thresholds' shares of black pixels, each render's farthest
    // photograph.
    for (const SLine &l : lines) {
        if (!isThresholdPreset(l.key))
            continue;
        std::string what;
        for (int k = 0; k < kRenders; ++k) {
            const SRecord *w = nullptr;
            for (const SRecord &r : records)
                if (r.key == l.key && r.render == k && (!w || std::abs(r.black - r.savedBlack) > std::abs(w->black - w->savedBlack)))
                    w = &r;
            if (!w)
                continue;
            char b[160];
            std::snprintf(b, sizeof b, "%s%s %.1f %% against %.1f %% %s%s", what.empty() ? "" : "; ", kRenderNames[k],
                          w->black, w->savedBlack, w->photo.c_str(),
                          std::abs(w->black - w->savedBlack) > kLimits[k].black ? " !" : "");
            what += b;
        }
        std::fprintf(g_report, "\nBlack pixels of %s (%s), render against the saved result made small: %s\n",
                     l.key.c_str(), l.name.c_str(), what.c_str());
    }
    std::fprintf(g_report, "\nOver the limits:\n");
    int overCount = 0;
    for (const SLine &l : lines) {
        if (l.over <= 1.0)
            continue;
        ++overCount;
        std::string what;
        for (int k = 0; k < kRenders; ++k)
            if (kLimits[k].judged && l.w[k] && overness(*l.w[k]) > 1.0)
                what += std::string(what.empty() ? "" : "; ") + kRenderNames[k] + " " + cell(*l.w[k]);
        std::fprintf(g_report, "- %s (%s): %s\n", l.key.c_str(), l.name.c_str(), what.c_str());
    }
    std::fprintf(g_report, "%d of %zu presets over the limits\n", overCount, lines.size());
    std::fflush(g_report);
}

// The fields of a line of the program's CSV (quoted fields hold no quotes).
std::vector<std::string> csvFields(const std::string &line)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else if (c != '\r' && c != '\n')
            out.back() += c;
    }
    return out;
}

// The records of CSV files this program wrote (runs of parts of the survey
// side by side), in file order; false when one cannot be read.
bool readRecords(const QStringList &paths, std::vector<SRecord> &records, std::string &photoList)
{
    for (const QString &path : paths) {
        std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "r");
        if (!f) {
            std::fprintf(stderr, "%s cannot be read\n", path.toLocal8Bit().constData());
            return false;
        }
        char buf[1024];
        bool header = true;
        while (std::fgets(buf, sizeof buf, f)) {
            const std::vector<std::string> v = csvFields(buf);
            if (header || v.size() < 10) {
                header = false;
                continue;
            }
            SRecord r{v[0], v[1], v[2], 0, std::atof(v[6].c_str()), std::atof(v[9].c_str()), 0.0, 0.0};
            // The reference made small where the file has it (else the full
            // size's share, as files of earlier runs hold it).
            if (v.size() >= 14)
                r.black = std::atof(v[12].c_str()), r.savedBlack = std::atof(v[v.size() >= 15 ? 14 : 13].c_str());
            r.render = int(std::find(std::begin(kRenderNames), std::end(kRenderNames), v[3]) - std::begin(kRenderNames));
            if (photoList.find(r.photo) == std::string::npos)
                photoList += (photoList.empty() ? "" : ", ") + r.photo;
            records.push_back(r);
        }
        std::fclose(f);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *kernelOutput = std::getenv("MP_BENCH_KERNEL_OUTPUT");
    separateReport(kernelOutput && std::atoi(kernelOutput) > 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    const int threads = compareThreads();
    MP_UI_Init("", threads);
    MP_UI_SetShowExecuteKernelOutput(0);

    const QRegularExpression only(QString::fromStdString(option(argc, argv, "presets", "MP_SURVEY_PRESETS", "")));
    const QStringList photoKeys =
        QString::fromStdString(option(argc, argv, "photos", "MP_SURVEY_PHOTOS", "")).split(',', Qt::SkipEmptyParts);
    const QStringList more =
        QString::fromStdString(option(argc, argv, "more", "MP_SURVEY_MORE", "")).split(',', Qt::SkipEmptyParts);
    const std::string csvPath = option(argc, argv, "csv", "MP_SURVEY_CSV", "");
    g_floor = std::atoi(option(argc, argv, "floor", "MP_SURVEY_FLOOR", "0").c_str()) > 0;
    g_worst = std::atoi(option(argc, argv, "worst", "MP_SURVEY_WORST", "20").c_str());
    const QStringList merge =
        QString::fromStdString(option(argc, argv, "merge", "MP_SURVEY_MERGE", "")).split(',', Qt::SkipEmptyParts);
    const std::string previewMp = option(argc, argv, "preview-mp", "MP_SURVEY_PREVIEW_MP", "");
    const double previewScale = std::atof(option(argc, argv, "preview-scale", "MP_SURVEY_PREVIEW_SCALE", "0.4").c_str());
    if (!only.isValid()) {
        std::fprintf(stderr, "--presets: not a regular expression\n");
        return 2;
    }
    if (!previewMp.empty())
        MP_UI_SetPreviewSize(float(std::atof(previewMp.c_str())));
    else if (!(previewScale > 0.0 && previewScale <= 1.0)) {
        std::fprintf(stderr, "--preview-scale: a share of the side above 0 and at most 1\n");
        return 2;
    }

    if (!merge.isEmpty()) {
        std::vector<SRecord> records;
        std::string photoList;
        if (!readRecords(merge, records, photoList))
            return 1;
        report(records, photoList);
        return 0;
    }
    std::fprintf(g_report, "Cards, first renders and previews against the saved result\n%s\nthreads: %d\n",
                machineLine().c_str(), threads);

    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    CPostProcessing::Environment().showCritical = [](const QString &, const QString &text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    };
    SPhoto *current = nullptr;
    CPostProcessing::Environment().currentSeries = [&current]() -> IPostProcessingSeries * {
        return current ? &current->series : nullptr;
    };
    loadSystemTextures();

    const std::vector<SPresetFile> files = presetFiles();
    if (files.empty()) {
        std::fprintf(stderr, "No presets under %s: build the program data and the add-on package "
                             "(targets mp_program_data, mp_addon_package)\n",
                     platform::programDataFolder().toLocal8Bit().constData());
        return 1;
    }

    // The photographs, with the baseline: every operator of a card switched
    // off. The table's photographs and those --more adds, whose texts live
    // in `moreTexts` for the whole run.
    std::vector<SPhotoSource> sources(std::begin(kPhotos), std::end(kPhotos));
    std::vector<std::string> moreTexts;
    moreTexts.reserve(2 * std::size_t(more.size()));
    for (const QString &entry : more) {
        const QStringList parts = entry.split('@');
        const QStringList size = parts.size() == 2 ? parts[1].split('x') : QStringList();
        const int w = size.size() == 2 ? size[0].toInt() : 0, h = size.size() == 2 ? size[1].toInt() : 0;
        if (w <= 0 || h <= 0 || w > 12000 || h > 12000) {
            std::fprintf(stderr, "--more: %s is not PATH@WxH (each side 1 to 12000)\n", entry.toLocal8Bit().constData());
            return 2;
        }
        moreTexts.push_back(QFileInfo(parts[0]).completeBaseName().toStdString());
        moreTexts.push_back(parts[0].toStdString());
        sources.push_back({moreTexts[moreTexts.size() - 2].c_str(), moreTexts.back().c_str(), w, h,
                           "photograph given by --more"});
    }
    std::vector<SPhoto> photos;
    photos.reserve(sources.size());
    for (const SPhotoSource &src : sources) {
        if (!photoKeys.isEmpty() && !photoKeys.contains(QString::fromLatin1(src.key)))
            continue;
        SPhoto p;
        p.src = &src;
        std::vector<std::uint16_t> full = loadPhotoRGB48(src.path, src.w, src.h);
        if (full.empty()) {
            std::fprintf(stderr, "%s: %s cannot be read (scripts/setup.sh installs it), left out\n", src.key, src.path);
            continue;
        }
        if (previewMp.empty())
            MP_UI_SetPreviewSize(float(previewScale * previewScale * double(src.w) * double(src.h) / 1e6));
        p.series.Open(std::move(full), src.w, src.h, MP_UI_GetPreviewSize());
        photos.push_back(std::move(p));
    }
    if (photos.empty()) {
        std::fprintf(stderr, "No photograph to run on\n");
        return 1;
    }

    HDRPresetGroupBox card(nullptr, false);
    std::vector<std::array<SMeasure, kRenders>> baseline(photos.size());
    std::vector<SRenders> baselineFloor(photos.size());
    for (std::size_t i = 0; i < photos.size(); ++i) {
        SPhoto &p = photos[i];
        current = &p;
        card.SetSettingsPath(files.front().path);
        p.card = card.ThumbnailSize();
        p.first = presetthumbs::BoxOfArea(
            p.card, presetthumbs::NextArea(double(p.card.width()) * double(p.card.height()), {},
                                           HDRPresetsDockWidget::kThumbnailBudgetMs));
        for (SOperator &op : card.GetPostProcessing()->Operators())
            op.bActive = false;
        const SRenders off = renderAll(card, p);
        baselineFloor[i] = off;
        for (int k = 0; k < kRenders; ++k)
            baseline[i][std::size_t(k)] = off.m[k];
        const double fw = double(p.series.fullW);
        std::fprintf(g_report, "photo %-9s %s: %d x %d, preview %d x %d (scale %.3f), card %d x %d (%.3f), first %d x %d "
                    "(%.3f); without operators: first %.2f, card %.2f, preview %.2f levels\n",
                    p.src->key, p.src->kind, p.series.fullW, p.series.fullH, p.series.w, p.series.h,
                    double(p.series.w) / fw, p.card.width(), p.card.height(), double(p.card.width()) / fw,
                    p.first.width(), p.first.height(), double(p.first.width()) / fw, off.m[eFirst].levels,
                    off.m[eCard].levels, off.m[ePreview].levels);
        if (g_floor)
            std::fprintf(g_report, "  floor without operators: first %.2f / %.2f, card %.2f / %.2f, preview %.2f / %.2f\n",
                         off.floor[0], off.floorRender[0], off.floor[1], off.floorRender[1], off.floor[2], off.floorRender[2]);
    }
    std::fflush(g_report);

    std::FILE *csv = csvPath.empty() ? nullptr : std::fopen(csvPath.c_str(), "w");
    if (!csvPath.empty() && !csv) {
        std::fprintf(stderr, "%s cannot be written\n", csvPath.c_str());
        return 1;
    }
    if (csv)
        std::fprintf(csv, "preset,name,photo,render,levels,baseline,net,white_pct,saved_white_pct,white_delta_pts,"
                          "over,saved_cpu_s,black_pct,saved_full_black_pct,saved_small_black_pct\n");

    std::vector<SRecord> records;
    for (const SPresetFile &f : files) {
        HDRPresetGroupBox presetCard(nullptr, false);
        presetCard.SetSettingsPath(f.path);
        const QString stored = presetCard.GetPostProcessing()->GetStoredDisplayName();
        if (!only.pattern().isEmpty() && !only.match(QString::fromStdString(f.key)).hasMatch() &&
            !only.match(stored).hasMatch())
            continue;
        const std::string name = stored.toStdString();
        for (std::size_t i = 0; i < photos.size(); ++i) {
            current = &photos[i];
            const SRenders r = renderAll(presetCard, photos[i]);
            if (!r.ok) {
                std::fprintf(stderr, "%s on %s: the renders failed\n", f.key.c_str(), photos[i].src->key);
                continue;
            }
            std::string line;
            for (int k = 0; k < kRenders; ++k) {
                const SMeasure &m = r.m[k];
                const double net = m.levels - baseline[i][std::size_t(k)].levels;
                const SRecord rec{f.key, name, photos[i].src->key, k, net, 100.0 * (m.white - m.referenceWhite),
                                  100.0 * m.black, 100.0 * m.referenceBlack};
                const bool over = kLimits[k].judged && overness(rec) > 1.0;
                records.push_back(rec);
                char b[160];
                std::snprintf(b, sizeof b, " %s %.1f/%+.1f%s", kRenderNames[k], net, rec.white, over ? "!" : "");
                line += b;
                if (csv)
                    std::fprintf(csv, "%s,\"%s\",%s,%s,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%.3f,%.3f\n",
                                 f.key.c_str(), name.c_str(), photos[i].src->key, kRenderNames[k], m.levels,
                                 baseline[i][std::size_t(k)].levels, net, 100.0 * m.white, 100.0 * m.referenceWhite,
                                 100.0 * (m.white - m.referenceWhite), over ? 1 : 0, r.savedCpu, 100.0 * m.black,
                                 100.0 * r.savedBlack, 100.0 * m.referenceBlack);
            }
            if (g_floor) {
                char b[200];
                const SRenders &o = baselineFloor[i];
                std::snprintf(b, sizeof b, "  floor/render first %.1f/%.1f card %.1f/%.1f preview %.1f/%.1f",
                              r.floor[0] - o.floor[0], r.floorRender[0] - o.floorRender[0], r.floor[1] - o.floor[1],
                              r.floorRender[1] - o.floorRender[1], r.floor[2] - o.floor[2],
                              r.floorRender[2] - o.floorRender[2]);
                line += b;
            }
            if (isThresholdPreset(f.key)) {
                char b[160];
                std::snprintf(b, sizeof b,
                              "  black %.1f / %.1f / %.1f / %.1f %% (saved %.1f %%, made small %.1f / %.1f / %.1f %%)",
                              100.0 * r.m[eFirst].black, 100.0 * r.m[eCard].black, 100.0 * r.m[ePreview].black,
                              100.0 * r.m[ePreviewFast].black, 100.0 * r.savedBlack, 100.0 * r.m[eFirst].referenceBlack,
                              100.0 * r.m[eCard].referenceBlack, 100.0 * r.m[ePreview].referenceBlack);
                line += b;
            }
            std::fprintf(stderr, "%-44s %-9s%s  (saved %.2f s CPU)\n", f.key.c_str(), photos[i].src->key, line.c_str(),
                         r.savedCpu);
            if (csv)
                std::fflush(csv);
        }
    }
    if (csv)
        std::fclose(csv);
    std::string photoList;
    for (const SPhoto &p : photos)
        photoList += std::string(photoList.empty() ? "" : ", ") + p.src->key;
    report(records, photoList);
    current = nullptr;
    CPostProcessing::DeleteBuffer();
    return 0;
}
