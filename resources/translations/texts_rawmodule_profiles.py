"""German and British English texts of the RAW adjustment window's profile
bar (context CRawModuleProfileControls): questions, name dialogs, messages,
the context menu and the tooltips of its buttons. None as the German text
means the source text itself."""

_PROFILES = {
    "Profile (%1):": (None, "Profiles (%1):"),
    "Ja": (None, "Yes"),
    "Nein": (None, "No"),
    "OK": (None, "OK"),
    "Ok": (None, "OK"),
    "Abbrechen": (None, "Cancel"),
    "Information": (None, "Information"),
    "Einstellungen zurücksetzen": (None, "Reset settings"),
    "Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?": (
        None, "Should the settings be reset to the stored values?"),
    "Einstellungen speichern": (None, "Save settings"),
    "Sollen die Einstellungen gespeichert werden?": (None, "Should the settings be saved?"),
    "Profil speichern": (None, "Save profile"),
    # The question when the window closes after a change; what the answers
    # do follows it, by the button that closed the window.
    "Soll das Profil gespeichert werden?": (
        "Sollen die geänderten Einstellungen im Profil gespeichert werden?",
        "Save the changed settings in the profile?"),
    "Ja speichert sie im Profil, Nein verwirft sie. Das Bild bleibt in beiden Fällen, wie es war: nur „Anwenden“ "
    "entwickelt es mit diesen Einstellungen.": (
        None,
        "Yes saves them in the profile, No discards them. The picture stays as it was either way: only “Apply” "
        "develops it with these settings."),
    "Ja speichert sie im Profil, Nein lässt das Profil, wie es war. Das Bild wird in beiden Fällen mit diesen "
    "Einstellungen entwickelt.": (
        None,
        "Yes saves them in the profile, No leaves the profile as it was. The picture is developed with these "
        "settings either way."),
    "Profil löschen": (None, "Delete profile"),
    "Soll das Profil wirklich gelöscht werden?": (None, "Should the profile really be deleted?"),
    "Es können keine weiteren User Profile hinzugefügt werden.": (
        "Es können keine weiteren Benutzerprofile hinzugefügt werden.", "No further user profiles can be added."),
    "User Profil hinzufügen": ("Benutzerprofil hinzufügen", "Add user profile"),
    "Profil umbennen": ("Profil umbenennen", "Rename profile"),
    "Vergeben sie einen Namen:": (None, "Enter a name:"),
    "Mein Profil": (None, "My profile"),
    "Das Profil \"%1\" konnte nicht gespeichert werden:\n%2": (
        None, "The profile \"%1\" could not be saved:\n%2"),
    "Auswählen": (None, "Select"),
    "Umbennen": ("Umbenennen", "Rename"),
    "Löschen": (None, "Delete"),
    "tooltip Raw Adjust Window Add User Profile": (
        "Legt ein neues Benutzerprofil mit den Standardwerten an und wählt es aus.",
        "Adds a new user profile with the default values and selects it."),
    "tooltip Raw Adjust Window Reset To Defaults": (
        "Setzt alle Einstellungen auf ihre Standardwerte zurück.",
        "Resets every setting to its default value."),
    "tooltip Raw Adjust Window Reset To Profile": (
        "Setzt die Einstellungen auf die im Profil gespeicherten Werte zurück.",
        "Resets the settings to the values stored in the profile."),
    "tooltip Raw Adjust Window List Of Profiles": (
        "Die Kamera- und Benutzerprofile. Ein Rechtsklick in der geöffneten Liste bietet Auswählen, Umbenennen "
        "und Löschen an.",
        "The camera and user profiles. A right click in the open list offers select, rename and delete."),
    "tooltip Raw Adjust Window Save Profile": (
        "Speichert die aktuellen Einstellungen im ausgewählten Profil.",
        "Saves the current settings in the selected profile."),
    "tooltip Raw Adjust Window Set Auto Profile": (
        "Wählt das Profil der Kamera dieser Aufnahme aus.",
        "Selects the profile of the camera of this photograph."),
}

TEXTS = {("CRawModuleProfileControls", k): (k if de is None else de, en) for k, (de, en) in _PROFILES.items()}
