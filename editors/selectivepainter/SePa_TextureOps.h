#pragma once
// What the texture selector needs of the main window: the user textures in
// slots 800..863 (files in the per-user folder and the core's texture
// store), their creation from a picture, their export as an image, and the
// texture databases that replace or keep the whole set. The main window
// implements it; tests put a recording fake in its place.

#include <QString>

class ISePa_TextureOps
{
public:
    virtual ~ISePa_TextureOps() = default;

    // True when the slot's user texture file exists.
    virtual bool IsUserTexture(int slot) const = 0;
    // Asks for a picture file; empty when the user cancels.
    virtual QString ImageFileDialog() = 0;
    // Deletes the slot's user texture file; 0 done, non-zero refused (a
    // slot outside 800..863).
    virtual int RemoveUserTexture(int slot) = 0;
    // Deletes every user texture file.
    virtual int RemoveAllUserTextures() = 0;
    // Reloads the user textures into the core's texture store.
    virtual void UpdateTextures() = 0;
    // Makes a user texture of the picture in the slot (asking how its edges
    // are matched) and reloads; 0 done, non-zero cancelled or failed.
    virtual int LoadAndCreateUserTexture(const QString &path, int slot) = 0;
    // Saves the slot's texture as an image; an empty path asks for the file.
    virtual int SaveUserTextureAsImage(const QString &path, int slot) = 0;
    // Ask for a texture database file to read or to write; empty when the
    // user cancels.
    virtual QString TextureDatabaseLoadFileDialog() = 0;
    virtual QString TextureDatabaseSaveFileDialog() = 0;
    // Replaces all user textures with those of the database and reloads
    // them; 0 done.
    virtual int LoadTextureDatabase(const QString &path) = 0;
    // Writes all user textures into a database; 0 done.
    virtual int SaveTextureDatabase(const QString &path) = 0;
};
