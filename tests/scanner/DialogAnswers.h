#pragma once

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>

// Answers the frame's modal dialogs from a queue: each answer sets the
// dialog's controls (found by id) and closes it; an empty queue cancels.
class DialogAnswers
{
public:
    using Answer = std::function<void(QDialog&)>;

    void push(Answer answer) { m_answers.push_back(std::move(answer)); }
    bool empty() const { return m_answers.empty(); }
    int asked() const { return m_asked; }

    int operator()(QDialog& dialog)
    {
        ++m_asked;
        if (m_answers.empty())
            return QDialog::Rejected;
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        answer(dialog);
        return dialog.result();
    }

    template <class W>
    static W* control(QDialog& dialog, int id)
    {
        return dialog.findChild<W*>(QString::number(id));
    }

private:
    std::deque<Answer> m_answers;
    int m_asked = 0;
};
