// Users and passwords: the login, the password change, user creation and
// the manager panel's rules, on both engines.

#include "testdb.h"

#include "shell/passwords.h"
#include "shell/session.h"
#include "shell/users.h"

using namespace icra;
using shell::Users;
namespace txt = shell::userText;

class TestUsers : public QObject {
    Q_OBJECT

private slots:
    // Hashing one password twice gives two different strings that both verify, so each hash
    // carries its own salt. An empty password hashes to an empty string rather than to a hash, and
    // an empty attempt never matches.
    void passwordsAreSaltedHashes()
    {
        const QString a = shell::hashPassword(QStringLiteral("gizli1"));
        const QString b = shell::hashPassword(QStringLiteral("gizli1"));
        QVERIFY(shell::isPasswordHash(a));
        QVERIFY(!a.contains(QStringLiteral("gizli1")));
        QVERIFY2(a != b, "two hashes of one password must differ by their salt");
        QVERIFY(shell::passwordMatches(QStringLiteral("gizli1"), a));
        QVERIFY(shell::passwordMatches(QStringLiteral("gizli1"), b));
        QVERIFY(!shell::passwordMatches(QStringLiteral("gizli2"), a));
        QVERIFY(!shell::passwordMatches(QString(), a));
        QVERIFY(shell::hashPassword(QString()).isEmpty());
        // A damaged stored value never lets anyone in.
        QVERIFY(!shell::passwordMatches(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$0$$")));
    }

    void login_data() { test::addEngineRows(); }
    // Runs once per engine row. Cem's row is written straight into BuroSifre with an empty
    // password, going round insert, to show that an empty stored value never matches, whether the
    // attempt is empty or a blank.
    void login()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        Users users(t->db());
        users.insert(QStringLiteral("Ayşe"), QStringLiteral("kırmızı"));
        users.insert(QStringLiteral("Bora"), QStringLiteral("mavi "));  // stored without its trailing blank
        t->db().exec("INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)", {QStringLiteral("Cem"), QString()});

        // The stored value is a hash, never the password.
        const QString stored = t->db().scalar("SELECT Sifre FROM BuroSifre WHERE Kullanici_adi = ?", {QStringLiteral("Ayşe")}).toString();
        QVERIFY(shell::isPasswordHash(stored));

        // Names are compared without regard to case, but passwords are compared exactly. "kirmizi"
        // differs by one letter and fails, and the typed trailing blank is not trimmed by login.
        QVERIFY(users.login(QStringLiteral("Ayşe"), QStringLiteral("kırmızı")));
        QVERIFY(users.login(QStringLiteral("ayşe"), QStringLiteral("kırmızı")));  // the name in any case
        QVERIFY(!users.login(QStringLiteral("Ayşe"), QStringLiteral("kirmizi")));
        QVERIFY(!users.login(QStringLiteral("Ayşe"), QStringLiteral("kırmızı ")));  // trailing blank differs
        // Bora was inserted with "mavi " yet logs in only as "mavi", so insert trims the password
        // while login takes the typed one as it stands.
        QVERIFY(users.login(QStringLiteral("Bora"), QStringLiteral("mavi")));
        QVERIFY(!users.login(QStringLiteral("Bora"), QStringLiteral("mavi ")));
        QVERIFY(!users.login(QStringLiteral("Cem"), QString()));   // no password: never
        QVERIFY(!users.login(QStringLiteral("Cem"), QStringLiteral(" ")));
        QVERIFY(!users.login(QStringLiteral("Yok"), QStringLiteral("kırmızı")));
        QVERIFY(!users.login(QString(), QString()));
    }

    // The row holds a password in clear text, as an older database would. The wrong attempt must
    // leave it alone, the right one logs in and replaces it with a hash, and the third login
    // proves that this new hash verifies the same password.
    void olderClearTextPasswordIsHashedOnLogin()
    {
        auto t = test::TestDb::make();
        t->db().exec("INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)",
                     {QStringLiteral("Eski"), QStringLiteral("parola")});
        Users users(t->db());
        QVERIFY(!users.login(QStringLiteral("Eski"), QStringLiteral("parol")));
        QVERIFY(users.login(QStringLiteral("Eski"), QStringLiteral("parola")));
        const QString now = t->db().scalar("SELECT Sifre FROM BuroSifre WHERE Kullanici_adi = ?", {QStringLiteral("Eski")}).toString();
        QVERIFY(shell::isPasswordHash(now));
        QVERIFY(users.login(QStringLiteral("Eski"), QStringLiteral("parola")));
    }

    void completion_data() { test::addEngineRows(); }
    void completion()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        Users users(t->db());
        for (const char* n : {"İsmail", "Mehmet Ali", "Mehtap", "Selin"})
            users.insert(QString::fromUtf8(n), QStringLiteral("p"));
        // Completion needs at least three typed letters. With several matches it returns the
        // first, so "Meh" gives Mehmet Ali, not Mehtap. The typed text is a literal prefix, so %
        // is no wildcard, and "ism" reaching "İsmail" needs the dotted capital İ folded to i.
        QCOMPARE(users.complete(QStringLiteral("Me")), QString());        // two letters: no completion
        QCOMPARE(users.complete(QStringLiteral("Meh")), QStringLiteral("Mehmet Ali"));  // the first of two
        QCOMPARE(users.complete(QStringLiteral("meht")), QStringLiteral("Mehtap"));
        QCOMPARE(users.complete(QStringLiteral("ism")), QStringLiteral("İsmail"));     // Turkish case folding
        QCOMPARE(users.complete(QStringLiteral("Sel%")), QString());     // typed text is not a pattern
        QCOMPARE(users.complete(QStringLiteral("Xyz")), QString());
    }

    void passwordChange()
    {
        auto t = test::TestDb::make();
        Users users(t->db());
        users.insert(QStringLiteral("Ayşe"), QStringLiteral("eski"));
        const auto change = [&](const char* cur, const char* n, const char* c) {
            return users.changePassword(QStringLiteral("Ayşe"), QString::fromUtf8(cur), QString::fromUtf8(n),
                                        QString::fromUtf8(c));
        };
        // An empty current, new or confirmation field gives FillAll. A confirmation differing by
        // one letter gives Mismatch, and only then is a wrong current password reported as
        // WrongCurrent.
        QCOMPARE(change("", "yeni", "yeni").message, txt::FillAll);
        QCOMPARE(change("eski", "yeni", "").message, txt::FillAll);
        QCOMPARE(change("eski", "yeni", "yenı").message, txt::Mismatch);
        QCOMPARE(change("esk", "yeni", "yeni").message, txt::WrongCurrent);
        // checkCurrentPassword trims blanks around the typed password, unlike login, which refused
        // a trailing blank.
        QVERIFY(users.checkCurrentPassword(QStringLiteral("Ayşe"), QStringLiteral(" eski ")));  // trimmed here
        // On success the new hash replaces the old one, so the old password stops working at once.
        const shell::UserResult ok = change("eski", "yeni", "yeni");
        QVERIFY(ok.ok);
        QCOMPARE(ok.message, txt::Changed);
        QVERIFY(users.login(QStringLiteral("Ayşe"), QStringLiteral("yeni")));
        QVERIFY(!users.login(QStringLiteral("Ayşe"), QStringLiteral("eski")));
    }

    void creationRefusesDuplicatesAndMismatches()
    {
        auto t = test::TestDb::make();
        Users users(t->db());
        // A mismatched confirmation is caught even when the name is valid. A name of blanks counts
        // as empty, so names are trimmed before the check.
        QCOMPARE(users.createUser(QStringLiteral("Deniz"), QStringLiteral("a1"), QStringLiteral("a2")).message, txt::Mismatch);
        QCOMPARE(users.createUser(QStringLiteral("  "), QStringLiteral("a1"), QStringLiteral("a1")).message, txt::FillAll);
        QCOMPARE(users.createUser(QStringLiteral("Deniz"), QStringLiteral("a1"), QStringLiteral("a1")).message, txt::Created);
        // " deniz " is found as the existing Deniz after trimming and without regard to case.
        // names() shows that none of the refused attempts wrote a row.
        QCOMPARE(users.createUser(QStringLiteral(" deniz "), QStringLiteral("b"), QStringLiteral("b")).message, txt::AlreadyExists);
        QCOMPARE(users.names(), QStringList{QStringLiteral("Deniz")});
        QVERIFY(users.login(QStringLiteral("Deniz"), QStringLiteral("a1")));
    }

    void managerPanel()
    {
        // TempSettings keeps the configuration store in a temporary folder, away from the real
        // one.
        test::TempSettings tmp;
        auto t = test::TestDb::make();
        Users users(t->db());
        // The manager is written with the configured default when missing, once.
        QVERIFY(users.ensureManager(shell::Settings::DefaultManagerPassword));
        // ensureManager returns true when "sa" already exists but does not overwrite it, as the
        // two logins that follow show.
        QVERIFY(users.ensureManager(QStringLiteral("başka")));
        QVERIFY(users.login(QStringLiteral("sa"), QStringLiteral("vezdo")));
        QVERIFY(!users.login(QStringLiteral("sa"), QStringLiteral("başka")));
        users.insert(QStringLiteral("Kemal"), QStringLiteral("k"));

        // The manager is never deleted; deleting asks for the manager's own password.
        QVERIFY(!users.removeByManager(QStringLiteral("sa"), QStringLiteral("vezdo")).ok);
        // Deletion checks the manager's own password, not the deleted user's. An empty one gives
        // DeleteNeedsPassword, Kemal's own gives WrongCurrent, and names() confirms that both
        // refusals left Kemal in place.
        QCOMPARE(users.removeByManager(QStringLiteral("Kemal"), QString()).message, txt::DeleteNeedsPassword);
        QCOMPARE(users.removeByManager(QStringLiteral("Kemal"), QStringLiteral("k")).message, txt::WrongCurrent);
        QCOMPARE(users.names(), (QStringList{QStringLiteral("Kemal"), QStringLiteral("sa")}));
        QCOMPARE(users.removeByManager(QStringLiteral("Kemal"), QStringLiteral("vezdo")).message, txt::Deleted);
        QCOMPARE(users.names(), QStringList{QStringLiteral("sa")});

        // A new password without the old one.
        QCOMPARE(users.setPasswordByManager(QStringLiteral("sa"), QStringLiteral("x"), QStringLiteral("y")).message, txt::Mismatch);
        // setPasswordByManager needs only the new password and its confirmation, and checks only
        // that they match.
        QVERIFY(users.setPasswordByManager(QStringLiteral("sa"), QStringLiteral("yeni"), QStringLiteral("yeni")).ok);
        QVERIFY(users.login(QStringLiteral("sa"), QStringLiteral("yeni")));

        shell::Session s;
        s.AktifKullanici = QStringLiteral("sa ");
        // isManager trims the active user name, so "sa " counts as the manager.
        QVERIFY(shell::isManager(s));
        s.AktifKullanici = QStringLiteral("Kemal");
        QVERIFY(!shell::isManager(s));
    }

    // The first start of an office asks for the manager's own password
    // exactly while no user exists and the default password still works.
    void firstManagerPassword_data() { test::addEngineRows(); }
    // managerPasswordPending is true with no user rows at all, and also when "sa" is the only user
    // and still has the default password. The refused attempts run through FillAll, then Mismatch,
    // then the default itself, and they keep it pending. A successful setFirstManagerPassword
    // updates the existing row.
    void firstManagerPassword()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        Users users(t->db());
        const QString standard = shell::Settings::DefaultManagerPassword;
        QVERIFY(users.managerPasswordPending(standard));  // no row at all
        QVERIFY(users.ensureManager(standard));
        QVERIFY(users.managerPasswordPending(standard));  // "sa" on the default password

        QCOMPARE(users.setFirstManagerPassword(standard, QString(), QString()).message, txt::FillAll);
        QCOMPARE(users.setFirstManagerPassword(standard, QStringLiteral("a1"), QStringLiteral("a2")).message, txt::Mismatch);
        QCOMPARE(users.setFirstManagerPassword(standard, standard, standard).message, txt::DefaultPasswordRefused);
        QVERIFY(users.managerPasswordPending(standard));
        const shell::UserResult set = users.setFirstManagerPassword(standard, QStringLiteral("Büro1"), QStringLiteral("Büro1"));
        QVERIFY(set.ok);
        QCOMPARE(set.message, txt::ManagerPasswordSet);
        QVERIFY(!users.managerPasswordPending(standard));
        QVERIFY(users.login(QStringLiteral("sa"), QStringLiteral("Büro1")));
        QCOMPARE(users.names(), QStringList{QStringLiteral("sa")});  // no second manager row

        // Another user means the office is past its first start, whatever "sa" has.
        users.setPassword(QStringLiteral("sa"), standard);
        users.insert(QStringLiteral("Kemal"), QStringLiteral("k"));
        QVERIFY(!users.managerPasswordPending(standard));

        // A fresh office whose manager row is missing gets it with the new password.
        ICRA_NEED_DB(fresh, engine);
        Users none(fresh->db());
        // Here setFirstManagerPassword inserts the missing "sa" row with the new password instead
        // of failing.
        QVERIFY(none.setFirstManagerPassword(standard, QStringLiteral("ilk"), QStringLiteral("ilk")).ok);
        QVERIFY(none.login(QStringLiteral("sa"), QStringLiteral("ilk")));
    }
};

QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
