#pragma once

#include "ViewOptions.h"

#include <QByteArray>

class AttributeTables;
class IniFile;
class QWidget;

// The terminal view's options as the menu commands and the Options sheet
// read and change them. Only the primary view writes them to the profile;
// a secondary view changes its own copy. A failed write is reported to the
// user over the view.
class ViewSettings
{
public:
    // profile: the INI file of the options (none: defaults, nothing
    // written); tables: the attribute tables whose print colours follow
    // "PrtScrBlackOnWhite".
    ViewSettings(IniFile* profile, bool primary, AttributeTables& tables, QWidget& view);

    const ViewOptions& options() const { return m_options; }
    IniFile* profile() const { return m_profile; }
    // Whether this view writes its options (the primary view with a profile).
    bool writes() const { return m_primary && m_profile; }

    void SetUseAltDel(bool on) { m_options.useAltDel = on; }
    void SetShowPrintDialog(bool on);
    // Also rebuilds the print colours.
    void SetPrintBlackOnWhite(bool on);
    void SetDecreasePrintWidth(bool on);
    bool GetPrintBlackOnWhite() const { return m_options.printBlackOnWhite; }
    bool GetShowPrintDialog() const { return m_options.showPrintDialog; }
    bool GetDecreasePrintWidth() const { return m_options.decreasePrintWidth; }
    bool GetAutoUpdate() const { return m_options.autoUpdate; }
    void TogglePrintBlackOnWhite() { SetPrintBlackOnWhite(!m_options.printBlackOnWhite); }
    void ToggleShowPrintDialog() { SetShowPrintDialog(!m_options.showPrintDialog); }
    // Receive program updates automatically ("AutoUpdate").
    void OnAutoUpdate();

    // The cell size and weight of 80 or (wide) 132 columns; a value of 0
    // or less keeps the stored one; a change is written.
    void StoreFontSize(bool wide, int width, int height, int weight);
    // The background picture's file and whether it shows; "Background" is
    // written when the mode changes, "BackFileName" when the view closes.
    void SetBackgroundChoice(const QByteArray& file, bool mode);
    void WriteBackgroundFile() const;

    // Writes one key of "Options Section".
    void WriteOption(const QByteArray& key, int value) const;
    void WriteOption(const QByteArray& key, const QByteArray& value) const;
    // The result of a write of the view's settings, reported when it failed.
    void CheckWritten(bool written) const;

private:
    IniFile* m_profile;
    bool m_primary;
    AttributeTables& m_tables;
    QWidget& m_view;
    ViewOptions m_options;
};
