#pragma once
// The visual themes of all windows: a palette and a style sheet over Qt's
// Fusion style, chosen by the names stored in the configuration value
// EkranTema. The built-in default is "GlassOceans".

#include <QString>
#include <vector>

namespace icra::shell {

struct ThemeChoice {
    QString caption;  // shown in the theme window ("Kahve")
    QString name;     // stored in EkranTema ("Coffee")
};

// The ten choices of the theme window, in their order.
const std::vector<ThemeChoice>& themeChoices();

// Every theme name that can be applied: the ten and the default.
QStringList themeNames();

// Applies the theme to the whole application at once; an unknown or empty
// name applies the default theme. Returns the name applied.
QString applyTheme(const QString& name);

// The theme in force.
QString currentTheme();

// The style sheet of a theme (for looking at it and for tests): distinct for each name.
QString themeStyleSheet(const QString& name);

}  // namespace icra::shell
