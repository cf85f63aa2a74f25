"""German and British English texts of the RAW adjustment window's frame
(context CRawModule), its controls panel (context CRawModuleControls) and its
lower controls (context CRawModuleLowerControls). The group names,
headlines and control texts live with the window's tables. None as the
German text means the source text itself."""

_DIALOG = {
    "Raw Adjust Window": ("RAW-Anpassung", "RAW adjustment"),
    "Einstellungen zurücksetzen": (None, "Reset settings"),
    "Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?": (
        None, "Should all settings be reset to their default values?"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
}

_CONTROLS = {
    "Bereich zurücksetzen": (None, "Reset section"),
    "Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?": (
        None, "Should the settings of this section be reset to their default values?"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "tooltip Raw Adjust Window Group Defaults": (
        "Setzt alle Regler dieses Bereichs auf ihre Standardwerte zurück. Nur aktiv, wenn im Bereich etwas "
        "verändert wurde.",
        "Resets every control of this section to its default value. Only active when something in the section "
        "was changed."),
}

_LOWER = {
    "Anwenden": (None, "Apply"),
    "Schließen": (None, "Close"),
}

TEXTS = {}
for context, table in (("CRawModule", _DIALOG), ("CRawModuleControls", _CONTROLS), ("CRawModuleLowerControls", _LOWER)):
    TEXTS.update({(context, k): (k if de is None else de, en) for k, (de, en) in table.items()})
