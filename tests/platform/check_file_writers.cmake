# Fails when a source file outside platform/ writes a file around the one
# writer (platform/SafeFile.h, platform/IniFile.h):
#  - any use of QSaveFile, which loses the error of its last flush;
#  - a QSettings constructed in the file (a variable, a temporary or one
#    made with new) on which setValue, remove, sync, clear or
#    beginWriteArray is called: QSettings writes in place and reports no
#    error when its write is cut short.
# The QSettings & a writeIniFile fill function receives is not constructed
# in the file and may be written. Exempt: platform/, tests/, bench/ and
# resources/generate/ (build-time generators writing build outputs), and
# build trees in the checkout (BINARY_DIR, and every top folder holding a
# CMakeCache.txt). Every finding is printed as "<file>:<line>: <what>".
#
#   cmake -DSOURCE_DIR=<checkout> [-DBINARY_DIR=<build>] -P check_file_writers.cmake
#   cmake -DSELF_TEST=<scratch folder> -P check_file_writers.cmake
# The second plants offending and sanctioned writers in a scratch tree and
# checks that exactly the offending ones are found.

cmake_minimum_required(VERSION 3.20)

set(_exempt "platform" "tests" "bench" "resources/generate")
set(_writes "setValue|remove|sync|clear|beginWriteArray")
set(_id "[A-Za-z_][A-Za-z0-9_]*")
# Lists split at semicolons and group at brackets: in the scanned text they
# are these control characters.
string(ASCII 1 _S)
string(ASCII 2 _LB)
string(ASCII 3 _RB)

# Blanks comments, string and character literals, keeping every newline,
# so that braces and names in them do not count and lines stay in place.
function(_strip_literals text out)
  set(_literal "/\\*([^*]|\\*+[^*/])*\\*+/|//[^\n]*|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)+'")
  string(REGEX MATCHALL "${_literal}" _found "${text}")
  list(REMOVE_DUPLICATES _found)
  # The longest first: a literal inside a longer one (a string in a
  # comment) must not break the longer one's text before it is blanked.
  set(_sized "")
  foreach(_l IN LISTS _found)
    string(LENGTH "${_l}" _len)
    math(EXPR _len "1000000 + ${_len}")
    list(APPEND _sized "${_len}${_l}")
  endforeach()
  list(SORT _sized)
  list(REVERSE _sized)
  foreach(_s IN LISTS _sized)
    string(SUBSTRING "${_s}" 7 -1 _l)
    string(REGEX REPLACE "[^\n]" "" _keep "${_l}")
    string(REPLACE "${_l}" " ${_keep} " text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends "<file>:<line>: <what>" for every offending writer of one file.
function(_scan_file path shown findings)
  file(READ "${path}" _text)
  string(FIND "${_text}" "QSaveFile" _a)
  string(FIND "${_text}" "QSettings" _b)
  if(_a EQUAL -1 AND _b EQUAL -1)
    return()
  endif()
  string(REPLACE ";" "${_S}" _text "${_text}")
  string(REPLACE "[" "${_LB}" _text "${_text}")
  string(REPLACE "]" "${_RB}" _text "${_text}")
  _strip_literals("${_text}" _text)
  string(REPLACE "\\" " " _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")

  set(_acc "${${findings}}")
  # Names in scope: "<depth>|<name>|<kind>|<line>", kind "made" for a
  # QSettings constructed here, "ref" for a reference or pointer received.
  set(_names "")
  set(_pending "") # parameters that belong to the next block
  set(_reported "")
  set(_depth 0)
  set(_n 0)
  set(_token "[{}${_S}]|[A-Za-z0-9_]*QSaveFile[A-Za-z0-9_]*|[A-Za-z0-9_:]*QSettings[ \t]*[&*]*[ \t]*${_id}[ \t]*[({=${_S},)]?|${_id}[ \t]*(\\(|=|\\.reset[ \t]*\\()[ \t]*(new[ \t]+|std::make_unique<|make_unique<)QSettings|${_id}[ \t]*(\\.|->)[ \t]*(${_writes})[ \t]*\\(")
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    if(NOT _line MATCHES "[{}${_S}]|QSaveFile|QSettings|${_writes}")
      continue()
    endif()
    # A temporary written at once: QSettings(path, ...).setValue(...).
    if(_line MATCHES "QSettings[ \t]*\\([^${_S}]*\\)[ \t]*\\.[ \t]*(${_writes})[ \t]*\\(")
      list(APPEND _acc "${shown}:${_n}: writes through a temporary QSettings")
    endif()
    set(_constructs_here OFF)
    if(_line MATCHES "(new[ \t]+|make_unique<)QSettings")
      set(_constructs_here ON)
    endif()
    string(REGEX MATCHALL "${_token}" _tokens "${_line}")
    foreach(_t IN LISTS _tokens)
      if(_t STREQUAL "{")
        math(EXPR _depth "${_depth} + 1")
        foreach(_p IN LISTS _pending)
          list(APPEND _names "${_depth}|${_p}")
        endforeach()
        set(_pending "")
      elseif(_t STREQUAL "}")
        if(_depth GREATER 0)
          math(EXPR _depth "${_depth} - 1")
        endif()
        set(_kept "")
        foreach(_e IN LISTS _names)
          string(REGEX MATCH "^[0-9]+" _d "${_e}")
          if(NOT _d GREATER _depth)
            list(APPEND _kept "${_e}")
          endif()
        endforeach()
        set(_names "${_kept}")
      elseif(_t STREQUAL "${_S}")
        set(_pending "")
      elseif(_t MATCHES "QSaveFile")
        if(_t STREQUAL "QSaveFile")
          list(APPEND _acc "${shown}:${_n}: uses QSaveFile")
        endif()
      elseif(_t MATCHES "^([A-Za-z0-9_:]*)QSettings[ \t]*([&*]*)[ \t]*(${_id})[ \t]*(.?)$")
        set(_prefix "${CMAKE_MATCH_1}")
        set(_mark "${CMAKE_MATCH_2}")
        set(_name "${CMAKE_MATCH_3}")
        set(_after "${CMAKE_MATCH_4}")
        if(NOT _prefix STREQUAL "" OR _name STREQUAL "const")
          continue()
        endif()
        if(_mark STREQUAL "")
          if(_after MATCHES "^[({=${_S}]$")
            list(APPEND _names "${_depth}|${_name}|made|${_n}")
          endif()
        elseif(_mark MATCHES "\\*" AND _constructs_here)
          list(APPEND _names "${_depth}|${_name}|made|${_n}")
        elseif(_after MATCHES "^[,)]$")
          # A parameter: it names the received settings inside the body.
          list(APPEND _pending "${_name}|ref|${_n}")
        else()
          list(APPEND _names "${_depth}|${_name}|ref|${_n}")
        endif()
      elseif(_t MATCHES "^(${_id})[ \t]*(\\(|=|\\.reset)")
        # Made with new: it may live on (a member), so it counts in the
        # whole file.
        list(APPEND _names "0|${CMAKE_MATCH_1}|made|${_n}")
      elseif(_t MATCHES "^(${_id})[ \t]*(\\.|->)[ \t]*(${_writes})")
        set(_name "${CMAKE_MATCH_1}")
        set(_call "${CMAKE_MATCH_3}")
        set(_kind "")
        foreach(_e IN LISTS _names)
          if(_e MATCHES "^[0-9]+\\|${_name}\\|([a-z]+)\\|([0-9]+)$")
            set(_kind "${CMAKE_MATCH_1}")
            set(_made "${CMAKE_MATCH_2}")
          endif()
        endforeach()
        # The first write names a QSettings; its later writes add nothing.
        if(_kind STREQUAL "made" AND NOT "${_name}@${_made}" IN_LIST _reported)
          list(APPEND _reported "${_name}@${_made}")
          list(APPEND _acc "${shown}:${_n}: ${_call}() on QSettings '${_name}' constructed at line ${_made}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${findings} "${_acc}" PARENT_SCOPE)
endfunction()

# The findings in the source files of root, outside the exempt folders.
function(_scan_tree root findings)
  file(GLOB _tops LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
  set(_files "")
  foreach(_top IN LISTS _tops)
    if(NOT IS_DIRECTORY "${root}/${_top}")
      if(_top MATCHES "\\.(cpp|cc|cxx|h|hpp|inl)$")
        list(APPEND _files "${_top}")
      endif()
      continue()
    endif()
    # Build trees (and their generated sources) are not the program's code.
    file(GLOB _caches "${root}/${_top}/CMakeCache.txt" "${root}/${_top}/*/CMakeCache.txt")
    if(_top MATCHES "^\\." OR _caches)
      continue()
    endif()
    file(GLOB_RECURSE _sub RELATIVE "${root}" "${root}/${_top}/*.cpp" "${root}/${_top}/*.cc" "${root}/${_top}/*.cxx"
         "${root}/${_top}/*.h" "${root}/${_top}/*.hpp" "${root}/${_top}/*.inl")
    list(APPEND _files ${_sub})
  endforeach()
  list(SORT _files)
  set(_skipped ${_exempt})
  if(DEFINED BINARY_DIR)
    file(RELATIVE_PATH _build "${root}" "${BINARY_DIR}")
    if(NOT _build MATCHES "^\\.\\.")
      list(APPEND _skipped "${_build}")
    endif()
  endif()
  set(_found "")
  foreach(_f IN LISTS _files)
    set(_skip OFF)
    foreach(_e IN LISTS _skipped)
      string(LENGTH "${_e}/" _len)
      string(SUBSTRING "${_f}" 0 ${_len} _head)
      if(_head STREQUAL "${_e}/")
        set(_skip ON)
      endif()
    endforeach()
    if(NOT _skip)
      _scan_file("${root}/${_f}" "${_f}" _found)
    endif()
  endforeach()
  set(${findings} "${_found}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  # Offending writers at the lines named in _expected, sanctioned ones
  # around them, and offending writers in the exempt folders.
  file(REMOVE_RECURSE "${SELF_TEST}")
  file(WRITE "${SELF_TEST}/app/Planted.cpp" [=[
#include <QSaveFile>
#include <QSettings>
#include "platform/IniFile.h"
// QSaveFile file(path); in a comment, and QSettings s(x); s.sync();
void saveA(const QString &path) { QSaveFile out(path); out.commit(); }
void saveB(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    const QString text = "settings.setValue(1); QSaveFile f; {";
    settings.setValue(QStringLiteral("a"), 1);
    platform::writeIniFile(path, [&](QSettings &settings) {
        settings.setValue(QStringLiteral("b"), 2);
        settings.remove(QStringLiteral("c"));
    }, false);
    settings.sync();
}
void fill(QSettings &ini, const QString &path)
{
    ini.setValue(QStringLiteral("d"), 3);
    const QSettings reader(path, QSettings::IniFormat);
    if (reader.value(QStringLiteral("e")).toBool()) ini.sync();
    QSettings(path, QSettings::IniFormat).value(QStringLiteral("f"));
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("g"), 4);
}
Holder::Holder(const QString &path) : m_pIni(new QSettings(path, QSettings::IniFormat)) {}
void Holder::store() { m_pIni->beginWriteArray(QStringLiteral("h")); }
void Holder::other(QSettings *m_pIni) { m_pIni->clear(); }
]=])
  file(WRITE "${SELF_TEST}/platform/Writer.cpp" "void w(){ QSaveFile f(p); QSettings s(p); s.sync(); }\n")
  file(WRITE "${SELF_TEST}/tests/app/test_x.cpp" "void w(){ QSaveFile f(p); QSettings s(p); s.sync(); }\n")
  file(WRITE "${SELF_TEST}/bench/bench_x.cpp" "void w(){ QSaveFile f(p); }\n")
  file(WRITE "${SELF_TEST}/resources/generate/Gen.cpp" "void w(){ QSaveFile f(p); }\n")
  file(WRITE "${SELF_TEST}/resources/Other.cpp" "void w(){ QSaveFile f(p); }\n")
  file(WRITE "${SELF_TEST}/build/CMakeCache.txt" "")
  file(WRITE "${SELF_TEST}/build/gen/moc_x.cpp" "void w(){ QSaveFile f(p); }\n")
  set(_expected
      "app/Planted.cpp:5: uses QSaveFile"
      "app/Planted.cpp:10: setValue() on QSettings 'settings' constructed at line 8"
      "app/Planted.cpp:23: writes through a temporary QSettings"
      "app/Planted.cpp:26: beginWriteArray() on QSettings 'm_pIni' constructed at line 25"
      "resources/Other.cpp:1: uses QSaveFile")
  _scan_tree("${SELF_TEST}" _found)
  file(REMOVE_RECURSE "${SELF_TEST}")
  if(NOT _found STREQUAL _expected)
    string(REPLACE ";" "\n  " _f "${_found}")
    string(REPLACE ";" "\n  " _e "${_expected}")
    message(FATAL_ERROR "The writer check found:\n  ${_f}\nbut should find:\n  ${_e}")
  endif()
  message(STATUS "The writer check finds exactly the planted writers.")
  return()
endif()

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "Give -DSOURCE_DIR=<checkout> (or -DSELF_TEST=<scratch folder>).")
endif()
_scan_tree("${SOURCE_DIR}" _found)
if(_found)
  list(LENGTH _found _count)
  string(REPLACE ";" "\n" _f "${_found}")
  message("${_f}")
  message(FATAL_ERROR "${_count} file write(s) around platform/SafeFile.h and platform/IniFile.h: "
                      "write through platform::CSafeFile, platform::writeFileSafely or platform::writeIniFile.")
endif()
message(STATUS "Every file write outside platform/ goes through the platform writer.")
