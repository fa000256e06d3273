#pragma once

#include "gamesettings/game_settings.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vk2l {

// The second page, "VK2 Configuration": 27 entries of the game's settings file. Each control's
// objectName is its name in the form ("Edit1", "ScrollBar2"), by which the settings' rows find it;
// the check boxes are named after the settings they hold.
class ConfigurationPage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigurationPage(QWidget* parent = nullptr);

    // What the 27 controls show, and setting them all in the order of the file's entries. Only
    // the bars have change handlers, so the window sets their positions (setPosition runs the
    // handler of a bar that moves); an error it raises ends the setting there.
    using BarSetter = std::function<void(QScrollBar* bar, int position)>;
    GameSettingsValues values() const;
    void showValues(const GameSettingsValues& values, const BarSetter& setPosition);

    QGroupBox* graphicsGroup; // " Graphics "
    QLabel* resolutionLabel;
    QLineEdit* widthEdit;
    QLabel* widthTimesLabel;
    QLineEdit* heightEdit;
    QLabel* heightTimesLabel;
    QComboBox* colourDepthBox;
    QCheckBox* bumpMapFlag;
    QCheckBox* gameRenderShadows;
    QCheckBox* textureDetail;
    QCheckBox* reflectionFlag;
    QLabel* brightnessLabel;
    QCheckBox* showVideoOptionsAtStartup;
    QScrollBar* brightnessBar; // brightness
    QCheckBox* firstTimeFlag;
    QCheckBox* showTutorials;
    QCheckBox* subtitleMode;
    QCheckBox* useAGPFlag;
    QCheckBox* autoLockOnAttacker;
    QCheckBox* FilmGrainCheckBox;
    QCheckBox* bloodFlag;
    QCheckBox* quimbyFlag;

    QGroupBox* soundGroup; // " Sound "
    QCheckBox* Stereo;
    QCheckBox* S16Bit;
    QLabel* frequencyLabel;
    QComboBox* frequencyBox;
    QCheckBox* AccelEnabled;
    QCheckBox* Mute;
    QLabel* latencyLabel;
    QScrollBar* latencyBar; // maximum software latency

    QGroupBox* cheatsGroup; // " Cheats "
    QCheckBox* DisplayHudCheat;
    QCheckBox* GodModeCheat;
    QCheckBox* UnlimitedAmmoCheat;
    QLabel* timeFactorLabel;
    QPushButton* resetTimeFactorButton; // "Reset to 1.0"
    QScrollBar* timeFactorBar; // time factor

    QPushButton* reloadButton; // "Reload"
    QPushButton* saveButton; // "Save"
};

} // namespace vk2l
