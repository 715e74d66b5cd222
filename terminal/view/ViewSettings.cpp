/*
 * Holds the view's options in memory and carries changes to the profile. A setter updates the
 * options first and then writes the key, so the running view follows the change even when writes()
 * keeps the profile untouched. The WriteOption calls pass their result to CheckWritten.
 */
#include "ViewSettings.h"

#include "AttributeTables.h"
#include "IniFile.h"
#include "SettingsWriteCheck.h"

#include <QWidget>

namespace {
const QByteArray optionsSection = "Options Section";
}

ViewSettings::ViewSettings(IniFile* profile, bool primary, AttributeTables& tables, QWidget& view)
    : m_profile(profile), m_primary(primary), m_tables(tables), m_view(view)
{
    // Without a profile the options keep their built-in defaults.
    if (m_profile)
        m_options.Read(*m_profile);
}

void ViewSettings::SetShowPrintDialog(bool on)
{
    m_options.showPrintDialog = on;
    WriteOption("ShowPrintDialog", on);
}

void ViewSettings::SetPrintBlackOnWhite(bool on)
{
    m_options.printBlackOnWhite = on;
    // The tables keep their own copy of the flag, which has to be set before the variants are
    // built again.
    m_tables.printBlackOnWhite = on;
    m_tables.BuildAttributeVariants();
    WriteOption("PrtScrBlackOnWhite", on);
}

void ViewSettings::SetDecreasePrintWidth(bool on)
{
    m_options.decreasePrintWidth = on;
    WriteOption("DecreasePrintWidth", on);
}

void ViewSettings::OnAutoUpdate()
{
    m_options.autoUpdate = !m_options.autoUpdate;
    WriteOption("AutoUpdate", m_options.autoUpdate);
    m_view.update();
}

void ViewSettings::StoreFontSize(bool wide, int width, int height, int weight)
{
    // References to the 80 or 132 column fields, so the assignments below change the options
    // directly.
    int& w = wide ? m_options.width132 : m_options.width80;
    int& h = wide ? m_options.height132 : m_options.height80;
    int& wt = wide ? m_options.weight132 : m_options.weight80;
    if (width > 0)
        w = width;
    if (height > 0)
        h = height;
    if (weight > 0)
        wt = weight;
    // A call with only -1 or 0 changes nothing and leaves the profile alone.
    if ((width > 0 || height > 0 || weight > 0) && writes())
        m_options.WriteFontSizes(*m_profile);
}

void ViewSettings::SetBackgroundChoice(const QByteArray& file, bool mode)
{
    // Compared before the new mode is stored; the file name is not written here but by
    // WriteBackgroundFile.
    if (mode != m_options.backgroundMode && writes())
        m_profile->writeInt(optionsSection, "Background", mode);
    m_options.backgroundFile = file;
    m_options.backgroundMode = mode;
}

void ViewSettings::WriteBackgroundFile() const
{
    if (writes())
        m_profile->writeString(optionsSection, "BackFileName", m_options.backgroundFile);
}

void ViewSettings::WriteOption(const QByteArray& key, int value) const
{
    // The boolean options arrive here too and are written as 0 or 1.
    if (writes())
        CheckWritten(m_profile->writeInt(optionsSection, key, value));
}

void ViewSettings::WriteOption(const QByteArray& key, const QByteArray& value) const
{
    if (writes())
        CheckWritten(m_profile->writeString(optionsSection, key, value));
}

void ViewSettings::CheckWritten(bool written) const
{
    // Dereferences the profile, so it may be called only where one exists; the callers ask
    // writes() first.
    CheckSettingsWritten(written, *m_profile, &m_view);
}
