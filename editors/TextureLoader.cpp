#include "editors/TextureLoader.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_textures.h"
#include "images/ImageFileAccess.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace textures {

STextureFolders DefaultFolders()
{
    const QString user = platform::userFolder();
    return {user + "Addons/textures/", user + "textures/", platform::programDataFolder() + "textures/"};
}

QString ChooseTextureFile(const STextureFolders &folders, const QString &name)
{
    // Texture names are plain file names: nothing outside the three folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return QString();
    QString base = name;
    base.remove(QStringLiteral(".dat"), Qt::CaseSensitive);
    for (const QString &folder : {folders.sAddon, folders.sUser, folders.sProgram}) {
        if (folder.isEmpty())
            continue;
        for (const QString &candidate : {folder + base + ".tif", folder + base + ".jpg", folder + name})
            if (QFileInfo(candidate).isFile())
                return candidate;
    }
    return QString();
}

float TextureLoadProgress()
{
    int needed = 0, loaded = 0;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        needed += MP_UI_GetTextureNeeded(i) ? 1 : 0;
        loaded += MP_UI_GetTexturePointer(i) ? 1 : 0;
    }
    return float(loaded) / float(needed > 1 ? needed : 1);
}

namespace {

// Copies at most `bytes` of the raw file into data; what the file does not
// hold stays as it was (zero).
void readRaw(const QString &path, void *data, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 got = file.read(static_cast<char *>(data), bytes);
    if (got < 0)
        std::memset(data, 0, std::size_t(bytes));
}

} // namespace

void LoadTexture(const STextureFolders &folders, const QString &name, int slot, int width, int height, int itemSize,
                 int textureType, int flag, int toRGB888, const TextureProgress &report)
{
    Q_UNUSED(flag);
    if (slot < 0 || slot >= MP_MAX_TEXTURES || !MP_UI_GetTextureNeeded(slot))
        return;
    // Operators may sample a slot on the task pool; nothing else touches the
    // store while it is refilled.
    MP_CoreLock lock;
    MP_UI_AllocTextureData(slot, width, height, itemSize, textureType);
    void *data = MP_UI_GetTexturePointer(slot);
    const std::size_t bytes = std::size_t(width > 0 ? width : 0) * std::size_t(height > 0 ? height : 0) *
                              std::size_t(itemSize > 0 ? itemSize : 0);
    if (data) {
        std::memset(data, 0, bytes);
        const QString path = ChooseTextureFile(folders, name);
        if (path.endsWith(QStringLiteral(".tif")) || path.endsWith(QStringLiteral(".jpg"))) {
            // The image path always writes RGB48.
            if (itemSize != 6 ||
                LoadImageToRGB48Buffer(path, width, height, static_cast<std::uint16_t *>(data), nullptr,
                                               nullptr, false) != 0)
                std::memset(data, 0, bytes);
        } else if (!path.isEmpty()) {
            readRaw(path, data, qint64(bytes));
        }
        if (toRGB888 && itemSize == 6) {
            auto *packed = static_cast<std::uint8_t *>(std::malloc(std::size_t(width) * 3 * std::size_t(height)));
            if (packed) {
                MP_UI_ConvertRGB48toRGB888(width, height, static_cast<const std::uint16_t *>(data), packed);
                // SetTextureData frees the RGB48 block and keeps width, height and type.
                MP_UI_SetTextureData(slot, width, height, packed, 3);
            }
        }
    }
    if (report)
        report(TextureLoadProgress());
}

void RunSystemTextureTable(const STextureFamilies &families, const std::function<void(const SSystemTexture &)> &load)
{
    ETextureFamily current = eFamilyGrain;
    bool first = true;
    for (const SSystemTexture &row : SystemTextureTable()) {
        if (!families.On(row.eFamily))
            continue;
        if (first || row.eFamily != current) {
            first = false;
            current = row.eFamily;
            // Slots the operators read at fixed numbers load whatever the
            // catalogue marked.
            if (current == eFamily2d) {
                MP_UI_SetTextureNeeded(2, 1);
                MP_UI_SetTextureNeeded(3, 1);
                for (int s = 40; s <= 45; ++s)
                    MP_UI_SetTextureNeeded(s, 1);
            } else if (current == eFamilyNat) {
                MP_UI_SetTextureNeeded(32, 1);
                MP_UI_SetTextureNeeded(1, 1);
            } else if (current == eFamilyGrain) {
                for (int s = 900; s <= 917; ++s)
                    MP_UI_SetTextureNeeded(s, 1);
            }
        }
        load(row);
    }
}

} // namespace textures
