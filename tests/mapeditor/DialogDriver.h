/*
 * Works property dialogs from queued test code instead of a user. A test pushes lambdas onto steps
 * and hands the result of Context() to the code under test. The context's run callback then shows
 * a dialog, waits until it is active, takes the front step and returns the dialog's result. The
 * static helpers find controls by number and act on them with key events, clicks and signals, so
 * the dialog's own handlers run. The callbacks set up in SetUp and Context capture this fixture,
 * so they must not be called after the test has ended.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "DefaultColors.h"
#include "DefaultFonts.h"
#include "EditDocument.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "PropertyContext.h"
#include "PropertyDialog.h"
#include "SystemPickers.h"

// Runs property dialogs shown offscreen: each run of a dialog takes the
// next step, which works the dialog's controls and ends with OK or Cancel.
// A dialog still open after its step (a refused OK) is cancelled. Message
// boxes are recorded and answered with OK; the colour and font dialogs
// answer from the queues (empty: Cancel).
class DialogDriver : public ::testing::Test
{
protected:
    using Step = std::function<void(PropertyDialog&)>;

    EditDocument document;
    std::deque<Step> steps;
    QStringList messages;
    QStringList titles;
    std::deque<ColorRef> colors;
    std::deque<LogFont> fonts;
    // The colour and font pickers of the dialogs run through Context().
    SystemPickers pickers;

    void SetUp() override
    {
        // The default colours outlive a single test, so the first test that finds them empty fills
        // them. The ini path lies in a fresh temporary folder where no such file exists yet, which
        // keeps a settings file of the machine out of the results.
        if (theDefaultColors.isEmpty()) {
            QTemporaryDir dir;
            IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
            InitDefaultColorsAndFonts(ini);
        }
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            messages << r.text;
            return int(MessageBox::IdOk);
        });
        pickers.chooseColor = [this](ColorRef, QWidget*) -> std::optional<ColorRef> {
            if (colors.empty())
                return std::nullopt;
            const ColorRef c = colors.front();
            colors.pop_front();
            return c;
        };
        // Returning false leaves the caller's font as it was, which is how a cancelled font dialog
        // looks to the code under test.
        pickers.chooseFont = [this](LogFont& font, ColorRef&, bool, QWidget*) {
            if (fonts.empty())
                return false;
            font = fonts.front();
            fonts.pop_front();
            return true;
        };
    }
    void TearDown() override
    {
        // A leftover step means that fewer dialogs opened than the test expected; without this
        // check the expectations inside that step would be skipped silently.
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialog steps never ran";
        MessageBox::setResponder({});
    }

    PropertyContext Context(CLvObject* dominant = nullptr)
    {
        PropertyContext context(document);
        context.dominant = dominant;
        context.pickers = pickers;
        context.run = [this](QDialog& dialog) {
            // The cast is to a reference, so a dialog of another class throws std::bad_cast here
            // instead of reaching a step.
            auto& property = dynamic_cast<PropertyDialog&>(dialog);
            titles << dialog.windowTitle();
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // With no step queued nobody would close the dialog, so it is rejected and the test
            // marked as failed.
            if (steps.empty()) {
                ADD_FAILURE() << "no step for " << dialog.windowTitle().toStdString();
                dialog.reject();
                return dialog.result();
            }
            // The step is copied out and removed before it runs, so a second dialog opened from
            // inside it takes the following step and not the same one again.
            Step step = steps.front();
            steps.pop_front();
            step(property);
            // After an accepted OK the dialog is already hidden. Rejecting it then would overwrite
            // its accepted result, hence the test for visibility.
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        };
        return context;
    }

    static QWidget* Find(PropertyDialog& d, int id)
    {
        QWidget* w = d.Control(id);
        EXPECT_NE(w, nullptr) << "no control " << id;
        return w;
    }
    static QString Text(PropertyDialog& d, int id)
    {
        QWidget* w = Find(d, id);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            return t->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return {};
    }
    // Selecting everything first makes the typed text replace the old one. An empty text sends no
    // keys at all and would leave the old content, so Delete is pressed instead.
    static void Type(PropertyDialog& d, int id, const QString& text)
    {
        QWidget* w = Find(d, id);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setFocus();
            e->selectAll();
            if (text.isEmpty())
                QTest::keyClick(e, Qt::Key_Delete);
            else
                QTest::keyClicks(e, text);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            t->setFocus();
            t->selectAll();
            if (text.isEmpty())
                QTest::keyClick(t, Qt::Key_Delete);
            else
                QTest::keyClicks(t, text);
        }
    }
    static void Click(PropertyDialog& d, int id)
    {
        auto* b = qobject_cast<QAbstractButton*>(Find(d, id));
        // A failed ASSERT leaves this helper only; the step that called it carries on.
        ASSERT_NE(b, nullptr) << id;
        b->click();
    }
    static bool Checked(PropertyDialog& d, int id)
    {
        auto* b = qobject_cast<QAbstractButton*>(Find(d, id));
        return b && b->isChecked();
    }
    static bool Enabled(PropertyDialog& d, int id) { return Find(d, id)->isEnabled(); }
    static void Choose(PropertyDialog& d, int id, int index)
    {
        auto* c = qobject_cast<QComboBox*>(Find(d, id));
        ASSERT_NE(c, nullptr) << id;
        c->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand to reach handlers connected to it.
        emit c->activated(index);
    }
    static void Ok(PropertyDialog& d) { Click(d, 1); }
    static void Cancel(PropertyDialog& d) { Click(d, 2); }
};
