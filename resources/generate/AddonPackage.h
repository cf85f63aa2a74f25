#pragma once
// The names of the operator add-on package that the build writes from the
// operator table (GenAddonPackage.cpp) and installs beside settings/ in the
// program data folder: addons/<kAddonPackageFolder>/ holds the descriptor,
// xml/ the operator catalogue, settings/ a preset per operator and a sample
// preset per operator type, and textures/ the package's own textures.

namespace addonpackage {

inline constexpr const char *kFolder = "varnook_operators";
inline constexpr const char *kDescriptor = "varnook_operators.otaddon";
inline constexpr const char *kName = "Varnook Operators";
inline constexpr const char *kCatalogue = "varnook_operators.xml";
// File-name prefix of the presets: varnookpp_va_ops_<nnn>_<kernel>.ini for
// the preset of the package's operator nnn (catalogue order, the kernel
// without "MP_calcPixel"), varnookpp_va_ops_<type>.ini for the sample
// preset of an operator type.
inline constexpr const char *kPresetPrefix = "varnookpp_va_ops_";
// The operator version of the table rows the package carries, and the
// version its catalogue gives them, one the catalogue reader builds.
inline constexpr int kTableVersion = 14;
inline constexpr int kCatalogueVersion = 3;

} // namespace addonpackage
