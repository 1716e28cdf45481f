#pragma once
// The first steps of a new office, laid over the empty file list of the
// search view. It follows the size of the list and lets clicks through.

#include <QLabel>
#include <QStringList>

class QAbstractItemView;

namespace icra::shell {

class FirstStepsNote : public QLabel {
    Q_OBJECT
public:
    // Placed over the visible area of `list`.
    explicit FirstStepsNote(QAbstractItemView* list);
    QAbstractItemView* list() const { return list_; }
    // Adds the step listing the fees and rates of the year not yet entered.
    void setMissing(const QStringList& missing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    QAbstractItemView* list_;
};

}  // namespace icra::shell
