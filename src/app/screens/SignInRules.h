#pragma once

#include <QString>

namespace SignInRules {
// The fields by the names the screen focuses them by.
inline const QString FieldName = QStringLiteral("name");
inline const QString FieldEmail = QStringLiteral("email");
inline const QString FieldPassword = QStringLiteral("password");
inline const QString FieldPasswordRepeat = QStringLiteral("passwordRepeat");

// An address the e-mail field accepts (the form rule of e-mail inputs).
bool isWellFormedEmail(const QString &address);

// An e-mail field's value is taken without surrounding white space, as a
// form's e-mail input does.
QString sanitizedEmail(const QString &value);

QString requiredHint();
QString minLengthHint(int n);
QString emailHint();
} // namespace SignInRules
