#pragma once
// Typing aids of the entry fields: upper-case fields turn "i" into "İ" and
// "ı" into "I" as they are typed; title-case fields capitalise each word by
// Turkish rules when the field is left.

class QLineEdit;

namespace icra::shell {

void makeUpperCase(QLineEdit* edit);
void makeTitleCase(QLineEdit* edit);

}  // namespace icra::shell
