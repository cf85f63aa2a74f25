#pragma once
// The panorama viewer and the sequence player, as far as the main window
// builds them at start.

#include <QDialog>

#include "views/HDRHistoryView.h"
#include "views/PanoramaView.h"
#include "views/SequencePlayer.h"

class CShortcutHelper;


