/*
 * Turns operator table rows into the text of a catalogue document and puts that text on disk in
 * one step. A caller starts with kHeader, adds the root element's opening tag, then operatorOpen
 * for an operator row and control for the rows that belong to it, writes the closing tags itself
 * and passes the finished string to writeWhole. Free text goes through esc before attr puts it
 * between quotes; numbers come from num or std::to_string and need no escaping.
 */
#pragma once
// The catalogue XML of operator table rows: the document head with its type
// declaration, one element per row and the whole-file write. Shared by the
// generators of the built-in catalogue and of the operator add-on package.
#include "core/execution/toolkit/MP_operatortable.h"

#include <cstdio>
#include <string>

namespace catalogue_xml {

// Replaces the characters that could end a double-quoted attribute or start markup; an apostrophe
// may stay because attr quotes with double quotes. A null pointer gives an empty string, since the
// loop tests the pointer before reading through it.
inline std::string esc(const char *s)
{
    std::string out;
    for (; s && *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *s;
        }
    }
    return out;
}

// Nine significant digits are enough for a float to read back as the same float: 0.5 is written as
// 0.5, 0.1f as 0.100000001. The decimal point follows the C numeric locale, so the program must
// keep that at "C".
inline std::string num(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", double(v));
    return b;
}

// The leading space lets calls be chained straight after an element name. The value goes in as it
// is, so free text must have passed through esc first.
inline std::string attr(const char *key, const std::string &value)
{
    return std::string(" ") + key + "=\"" + value + "\"";
}

// The attributes marked #REQUIRED are those that operatorOpen and control must write for every
// row, so a change to a list here needs the matching change there.
inline const char *const kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE operators [\n"
    "<!ELEMENT operators (operator*)>\n"
    "<!ELEMENT operator (slider*, position*, color*, spline*, combo*)>\n"
    "<!ATTLIST operator visible (0|1) \"1\" version CDATA #REQUIRED pano (0|1) \"0\" name CDATA #REQUIRED\n"
    "  kernel CDATA #REQUIRED type (tonemapping|enhance|geometry|exposure|color|smooth|artwork) \"tonemapping\"\n"
    "  precalcSmooth CDATA #REQUIRED readBWpoint (0|1) \"0\" calcBW (0|1) \"0\" calcGradation (0|1) \"0\">\n"
    "<!ELEMENT slider EMPTY>\n"
    "<!ATTLIST slider visible (0|1) \"1\" isradius (0|1) \"0\" hastexture (0|1) \"0\" version CDATA #REQUIRED\n"
    "  style CDATA #IMPLIED tooltip CDATA #IMPLIED name CDATA #REQUIRED low CDATA #IMPLIED high CDATA #IMPLIED\n"
    "  unit CDATA #IMPLIED min CDATA #REQUIRED max CDATA #REQUIRED default CDATA #REQUIRED grating CDATA \"0\">\n"
    "<!ELEMENT position EMPTY>\n"
    "<!ATTLIST position visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED name CDATA #REQUIRED\n"
    "  type CDATA \"0\" x CDATA #REQUIRED y CDATA #REQUIRED>\n"
    "<!ELEMENT color EMPTY>\n"
    "<!ATTLIST color visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED name CDATA #REQUIRED\n"
    "  r CDATA #REQUIRED g CDATA #REQUIRED b CDATA #REQUIRED>\n"
    "<!ELEMENT spline EMPTY>\n"
    "<!ATTLIST spline visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED name CDATA #REQUIRED\n"
    "  category CDATA #REQUIRED default CDATA #REQUIRED color (0|1|2|3) \"0\">\n"
    "<!ATTLIST line visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED name CDATA #REQUIRED\n"
    "  x1 CDATA #REQUIRED y1 CDATA #REQUIRED x2 CDATA #REQUIRED y2 CDATA #REQUIRED>\n"
    "<!ELEMENT combo EMPTY>\n"
    "<!ATTLIST combo visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED>\n"
    "<!ATTLIST geometry visible (0|1) \"1\" version CDATA #REQUIRED tooltip CDATA #IMPLIED name CDATA #IMPLIED>\n"
    "]>\n";

// The opening tag of an operator row, its operator version written as
// `version`.
inline std::string operatorOpen(const MP_OperatorRow &r, int version)
{
    // The tag ends without a slash and stays open, so that the control elements can nest inside
    // it.
    return "  <operator" + attr("visible", "1") + attr("version", std::to_string(version)) +
           attr("pano", r.pano ? "1" : "0") + attr("name", esc(r.name)) + attr("kernel", esc(r.kernel)) +
           attr("type", esc(r.type)) + attr("precalcSmooth", "0") +
           attr("readBWpoint", (r.flags & MP_OperatorRow::ReadBWPoint) ? "1" : "0") +
           attr("calcBW", (r.flags & MP_OperatorRow::CalcBW) ? "1" : "0") +
           attr("calcGradation", (r.flags & MP_OperatorRow::CalcGradation) ? "1" : "0") + ">\n";
}

// The element of a control row (empty for an operator row).
inline std::string control(const MP_OperatorRow &r)
{
    // The version of a control is fixed at 0 and is independent of the operator version passed to
    // operatorOpen.
    const std::string common = attr("visible", r.visible ? "1" : "0") + attr("version", "0");
    // The kinds share the array r.values: a slider reads one entry, a position two, a colour three
    // and a line four.
    switch (r.kind) {
    case MP_OperatorRow::Operator:
        return std::string();
    case MP_OperatorRow::Slider:
        return "    <slider" + common + attr("isradius", r.isradius ? "1" : "0") +
               attr("hastexture", r.hastexture ? "1" : "0") + attr("style", esc(r.style)) +
               attr("tooltip", esc(r.tooltip)) + attr("name", esc(r.name)) + attr("low", esc(r.low)) +
               attr("high", esc(r.high)) + attr("unit", esc(r.unit)) + attr("min", std::to_string(r.min)) +
               attr("max", std::to_string(r.max)) + attr("default", num(r.values[0])) +
               attr("grating", std::to_string(r.grating)) + "/>\n";
    case MP_OperatorRow::Line:
        return "    <line" + common + attr("tooltip", esc(r.tooltip)) + attr("name", esc(r.name)) +
               attr("x1", num(r.values[0])) + attr("y1", num(r.values[1])) + attr("x2", num(r.values[2])) +
               attr("y2", num(r.values[3])) + "/>\n";
    case MP_OperatorRow::Position:
        return "    <position" + common + attr("tooltip", esc(r.tooltip)) + attr("name", esc(r.name)) +
               attr("type", std::to_string(r.positionType)) + attr("x", num(r.values[0])) +
               attr("y", num(r.values[1])) + "/>\n";
    case MP_OperatorRow::Spline:
        return "    <spline" + common + attr("tooltip", esc(r.tooltip)) + attr("name", esc(r.name)) +
               attr("category", std::to_string(r.category)) + attr("default", std::to_string(r.splineDefault)) +
               attr("color", std::to_string(r.colorMode)) + "/>\n";
    case MP_OperatorRow::Color:
        return "    <color" + common + attr("tooltip", esc(r.tooltip)) + attr("name", esc(r.name)) +
               attr("r", num(r.values[0])) + attr("g", num(r.values[1])) + attr("b", num(r.values[2])) + "/>\n";
    case MP_OperatorRow::Combo:
        return "    <combo" + common + attr("tooltip", esc(r.tooltip)) + "/>\n";
    case MP_OperatorRow::Geometry:
        return "    <geometry" + common + attr("tooltip", esc(r.tooltip)) + "/>\n";
    }
    // Reached only when kind holds none of the listed values. Having no default label lets a
    // compiler warn when a new kind is added.
    return std::string();
}

// Writes `text` whole to a temporary file beside `target` and renames it
// over the target, so a failed run never leaves a half file for the build
// to pick up. False when any step fails.
inline bool writeWhole(const std::string &target, const std::string &text)
{
    // The same folder means the same file system, which the rename needs to swap the file in
    // without copying. The name is fixed, so two runs for one target must not overlap.
    const std::string temp = target + ".tmp";
    // Binary mode keeps each newline as the single byte in the text on every platform.
    std::FILE *f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close comes first in the condition so that it happens even after a short write. Buffered
    // bytes may reach the disk only here, so a full disk can show up as a failed close.
    if (std::fclose(f) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), target.c_str()) == 0;
}

} // namespace catalogue_xml
