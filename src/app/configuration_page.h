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

// The second page, "VK2 Configuration": 27 entries of the game's settings file. The controls keep
// the form's names (the check boxes are named after the settings they hold).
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

    QGroupBox* GroupBox1; // " Graphics "
    QLabel* Label5;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QCheckBox* bumpMapFlag;
    QCheckBox* gameRenderShadows;
    QCheckBox* textureDetail;
    QCheckBox* reflectionFlag;
    QLabel* Label6;
    QCheckBox* showVideoOptionsAtStartup;
    QScrollBar* ScrollBar1; // brightness
    QCheckBox* firstTimeFlag;
    QCheckBox* showTutorials;
    QCheckBox* subtitleMode;
    QCheckBox* useAGPFlag;
    QCheckBox* autoLockOnAttacker;
    QCheckBox* FilmGrainCheckBox;
    QCheckBox* bloodFlag;
    QCheckBox* quimbyFlag;

    QGroupBox* GroupBox2; // " Sound "
    QCheckBox* Stereo;
    QCheckBox* S16Bit;
    QLabel* Label7;
    QComboBox* hz;
    QCheckBox* AccelEnabled;
    QCheckBox* Mute;
    QLabel* Label8;
    QScrollBar* ScrollBar2; // maximum software latency

    QGroupBox* GroupBox4; // " Cheats "
    QCheckBox* DisplayHudCheat;
    QCheckBox* GodModeCheat;
    QCheckBox* UnlimitedAmmoCheat;
    QLabel* Label2;
    QPushButton* Button8; // "Reset to 1.0"
    QScrollBar* JvScrollBar1; // time factor

    QPushButton* Button6; // "Reload"
    QPushButton* Button7; // "Save"
};

} // namespace vk2l
