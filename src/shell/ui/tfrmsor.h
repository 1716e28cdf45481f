#pragma once
// Tfrmsor: the shared yes/no question window. Caption "Quilbex", white,
// one bold centred line and the buttons "&Evet" and "&Hayır". "&Evet" ends it
// with Yes, "&Hayır" with No, the close box with Cancel; callers count only Yes.

#include <QDialog>

class QLabel;
class QPushButton;

namespace icra::shell {

class Tfrmsor : public QDialog {
    Q_OBJECT
public:
    enum Answer { Cancel = 0, Yes = 1, No = 2 };

    explicit Tfrmsor(QWidget* parent = nullptr);

    // The question stays until a caller sets another.
    void setQuestion(const QString& text);
    QString question() const;
    // The question as shown: the blanks between the letters of a word spelt
    // out letter by letter become blanks that do not break.
    static QString unbrokenSpacedWords(const QString& text);
    // Which button Enter presses: "Evet" for ordinary questions, "Hayır"
    // for questions that delete something.
    enum DefaultButton { DefaultYes, DefaultNo };

    // Shows the window modally; true only for "Evet".
    bool ask(const QString& text, DefaultButton defaultButton = DefaultYes);

    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

private:
    QString question_;
    QLabel* label_;
    QPushButton* yes_;
    QPushButton* no_;
};

}  // namespace icra::shell
