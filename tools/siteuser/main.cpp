// Adds a user to a site file of the client library, or updates one. The
// password is read from standard input (the first line; not echoed on a
// terminal), never from the command line, and stored only as a salted hash.
// A name is 1 to 32 characters (what the login dialog takes) without control
// or formatting characters; a password holds no NUL (no login could send it).
// The file keeps its mode and owner; a read-only file is left alone.
//
//   brennix_siteuser SITE USER [--type 1|2|3] [--authority 0,1,2] [--disable | --enable]
//                    [--iterations N] [--keep-password]
#include "sdk/varevover/ZyCSiteFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QTextStream>
#include <QVector>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads bytes up to the first newline or end of input and returns them undecoded, so the hash is
// made from exactly what was typed or piped in. An immediate end of input gives an empty array,
// which main refuses.
QByteArray readPassword()
{
    // Only a terminal has echo to switch off; with a pipe or a file both terminal blocks are
    // skipped and no prompt appears.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to stderr, so stdout carries only the result line.
        std::fputs("Password: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QByteArray line;
    // An int, not a char, so that EOF stays distinct from the byte 0xFF.
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        line.append(static_cast<char>(c));
    // Input with CRLF line ends leaves one '\r' behind, which would otherwise become part of the
    // password.
    if (line.endsWith('\r'))
        line.chop(1);
    if (terminal) {
        // The saved settings must go back before returning, as they belong to the terminal and
        // would outlast this process. The newline stands in for the Enter that was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    return line;
}

// Returns the exit code 1, so main can report and leave in one statement.
int fail(const QString& message)
{
    QTextStream(stderr) << "brennix_siteuser: " << message << '\n';
    return 1;
}

constexpr int kMaxNameLength = 32;

// Why the name cannot be a user's, or empty when it can.
QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("the user name is empty");
    // Counted in code points, not UTF-16 units: a character outside the basic plane takes two
    // units in a QString but counts as one of the 32 here.
    const QVector<uint> codePoints = name.toUcs4();
    if (codePoints.size() > kMaxNameLength)
        return QStringLiteral("the user name is longer than %1 characters").arg(kMaxNameLength);
    for (const uint c : codePoints) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return QStringLiteral("the user name holds a control character");
        default:
            break;
        }
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Adds or updates a user of a site file; the password comes from standard input."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("site"), QStringLiteral("The site file."));
    parser.addPositionalArgument(QStringLiteral("user"), QStringLiteral("The user name."));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Account type: 1 super, 2 administrator, 3 operator."), QStringLiteral("type"));
    const QCommandLineOption authority(QStringLiteral("authority"), QStringLiteral("Authority codes, comma-separated."), QStringLiteral("codes"));
    const QCommandLineOption disable(QStringLiteral("disable"), QStringLiteral("Disable the user."));
    const QCommandLineOption enable(QStringLiteral("enable"), QStringLiteral("Enable the user."));
    const QCommandLineOption iterations(QStringLiteral("iterations"), QStringLiteral("PBKDF2 iterations of the hash."), QStringLiteral("n"),
                                        QString::number(ZyCSiteFile::DefaultIterations));
    const QCommandLineOption keepPassword(QStringLiteral("keep-password"), QStringLiteral("Leave the password of an existing user as it is."));
    parser.addOptions({type, authority, disable, enable, iterations, keepPassword});
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("give the site file and the user name (see --help)"));
    const QString path = arguments[0];
    const QString name = arguments[1];
    const QString problem = nameProblem(name);
    if (!problem.isEmpty())
        return fail(problem);

    ZyCSiteFile site;
    QString error;
    if (!site.Load(path, &error))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, error));

    // An empty object means there is no such user, so this has to be decided before the name is
    // inserted. For an existing user the edits below go into the stored record, and fields without
    // an option keep their values.
    QJsonObject user = site.FindUser(name);
    const bool existing = !user.isEmpty();
    user.insert(QStringLiteral("name"), name);
    if (parser.isSet(type)) {
        bool numeric = false;
        const int value = parser.value(type).toInt(&numeric);
        if (!numeric || value < 1 || value > 3)
            return fail(QStringLiteral("the account type is 1, 2 or 3"));
        user.insert(QStringLiteral("accountType"), value);
    } else if (!existing) {
        // A new user without --type becomes an operator; an existing one keeps its type.
        user.insert(QStringLiteral("accountType"), 3);
    }
    if (parser.isSet(authority)) {
        QJsonArray codes;
        // Empty parts are dropped and blanks trimmed, so "0, 2," gives [0, 2]. The list replaces
        // the earlier codes and is not merged with them.
        for (const QString& code : parser.value(authority).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool numeric = false;
            codes.append(code.trimmed().toInt(&numeric));
            if (!numeric)
                return fail(QStringLiteral("authority codes are numbers"));
        }
        user.insert(QStringLiteral("authority"), codes);
    }
    // With both options given, --disable wins. With neither, the field is left untouched.
    if (parser.isSet(disable) || parser.isSet(enable))
        user.insert(QStringLiteral("disabled"), parser.isSet(disable));

    // A new user needs a password even with --keep-password, because there is none to keep. When
    // the password is kept, --iterations has no effect.
    if (!existing || !parser.isSet(keepPassword)) {
        const QByteArray password = readPassword();
        if (password.isEmpty())
            return fail(QStringLiteral("no password given"));
        if (password.contains('\0'))
            return fail(QStringLiteral("the password holds a NUL character"));
        bool numeric = false;
        const int rounds = parser.value(iterations).toInt(&numeric);
        if (!numeric || rounds < 1 || rounds > ZyCSiteFile::MaxIterations)
            return fail(QStringLiteral("iterations from 1 to %1").arg(ZyCSiteFile::MaxIterations));
        user.insert(QStringLiteral("passwordHash"), ZyCSiteFile::HashPassword(password, rounds));
    }

    // PutUser gives the user's id, with 0 kept for failure.
    const unsigned int id = site.PutUser(user);
    if (!id)
        return fail(QStringLiteral("no free user id is left in %1").arg(path));
    // The only write to the file: every refusal above returns before it and leaves the site file
    // as it was.
    if (!site.Save(path, &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, error));
    QTextStream(stdout) << (existing ? "updated" : "added") << " user " << name << " (id " << id << ")\n";
    return 0;
}
