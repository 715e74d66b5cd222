#pragma once

#include <ScanCmdInfo.h>
#include <ScanDocument.h>
#include <ScannerSources.h>

#include <QHash>
#include <QMainWindow>
#include <QPrinter>
#include <functional>

class CLumagrabView;
class QAction;
class QLabel;
class QToolBar;
class Scanner;

// lumagrab's frame: menus, toolbar and status panes over the page view,
// and the document's commands.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Runs a modal dialog and gives its result (the program runs exec()).
    using DialogRunner = std::function<int(QDialog&)>;

    CMainFrame(Scanner& scanner, const ScanCmdInfo& options, DialogRunner runDialog, QWidget* parent = nullptr);
    ~CMainFrame() override;

    ScanDocument& document() { return m_document; }
    CLumagrabView& view() { return *m_view; }
    QAction* action(int id) const { return m_actions.value(id); }
    QLabel* pane(int id) const { return m_panes.value(id); }

    // Opens a document file; a bad file is reported and nothing changes.
    bool openDocument(const QString& path);
    const QString& documentPath() const { return m_path; }

    // Asks "Save changes to %1?" when modified; false when the user cancels.
    bool SaveModified();

public slots:
    void OnScan();
    void OnScanIfEmpty();
    void OnSelectSource();
    bool OnSave();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnAdjust();
    void OnDeletePage();
    void OnOptions();
    void OnAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* addCommand(QMenu* menu, int id, const QString& text, const QString& prompt,
                        const QKeySequence& key, std::function<void()> handler);
    void buildMenusAndBars();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu(QToolBar* bar);
    void buildHelpMenu();
    void addScrollKeys();
    void fillToolBar(QToolBar* bar);
    void addStatusPanes();
    void updateCommandUi();
    void updatePanes();
    void PersistWindowPlacement(bool saving);
    int screenWidth() const;
    const SourceList& refreshSources();

    Scanner& m_scanner;
    ScannerSources m_sources;
    ScanCmdInfo m_options;
    ScanDocument m_document;
    CLumagrabView* m_view;
    QString m_path;
    QHash<int, QAction*> m_actions;
    QHash<int, QLabel*> m_panes;
    bool m_sizePaneFilled = false;
    QPrinter m_printer;
    DialogRunner m_runDialog;
};
