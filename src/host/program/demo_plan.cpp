/*
 * Turns the demo's text files into plan entries. forEachDemoLine reads a file, gathers comment
 * lines into notes and hands each remaining line, split by splitDemoLine, to a callback.
 * readDemoPlan's callback sorts the lines into exports left out and prints, which parsePrint
 * checks. Errors are raised without a position and get the file and line added in forEachDemoLine.
 */
#include "host/program/demo_plan.h"

#include "platform/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavro::host {

// Quotes switch blank-splitting off and on without ending the word, so A="b c"d is the single word
// A=b cd.
QStringList splitDemoLine(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Set by the quote itself, so that "" gives an empty word instead of none.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw Exception(QStringLiteral("unclosed quote"));
    if (inWord)
        words << word;
    return words;
}

namespace {

DemoPrint parsePrint(const QStringList& words, const QString& folder)
{
    DemoPrint p;
    p.exportName = words.value(0);
    p.keysText = words.value(1);
    // A leading -- means that the keys were forgotten and an option follows.
    if (p.keysText.isEmpty() || p.keysText.startsWith(QLatin1String("--")))
        throw Exception(QStringLiteral("%1 needs its keys").arg(p.exportName));
    for (const QString& k : p.keysText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        p.keys << k.toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("the keys are numbers, not %1").arg(k));
    }
    p.answers = QDir(folder).filePath(QStringLiteral("answers.txt"));
    // Options come in pairs; the extra step of i below consumes the value, which is why its
    // presence is checked first.
    for (int i = 2; i < words.size(); ++i) {
        const QString& option = words[i];
        if (i + 1 >= words.size())
            throw Exception(QStringLiteral("%1 needs a value").arg(option));
        const QString value = words[++i];
        if (option == QLatin1String("--number")) {
            bool ok = false;
            p.number = value.toInt(&ok);
            if (!ok || p.number < 0)
                throw Exception(QStringLiteral("--number takes a note number, not %1").arg(value));
        } else if (option == QLatin1String("--param")) {
            // Splits at the first equals sign: A=b=c gives the name A and the value b=c. An empty
            // value is accepted, an empty name is not.
            const int eq = value.indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw Exception(QStringLiteral("--param takes NAME=VALUE, not %1").arg(value));
            p.params << qMakePair(value.left(eq), value.mid(eq + 1));
        } else if (option == QLatin1String("--screen")) {
            const int eq = value.indexOf(QLatin1Char('='));
            if (eq <= 0)
                throw Exception(QStringLiteral("--screen takes NAME=VALUE, not %1").arg(value));
            p.screen << qMakePair(value.left(eq), value.mid(eq + 1));
        } else if (option == QLatin1String("--answers")) {
            // Checked while reading, so a wrong file name stops the plan before anything is
            // printed.
            p.answers = QDir(folder).filePath(value);
            if (!QFileInfo::exists(p.answers))
                throw Exception(QStringLiteral("no answers file %1").arg(p.answers));
        } else {
            throw Exception(QStringLiteral("unknown option %1").arg(option));
        }
    }
    return p;
}

}  // namespace

void forEachDemoLine(const QString& path, const std::function<void(int, const QStringList&, const QString&)>& read)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Cannot read %1").arg(path));
    int number = 0;
    QStringList comment;
    while (!f.atEnd()) {
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++number;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty()) {
            comment.clear();
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            comment << line.mid(1).trimmed();
            continue;
        }
        const QString note = comment.join(QLatin1Char(' '));
        // Cleared before the callback, so a note belongs to one line and does not carry over to
        // the next.
        comment.clear();
        try {
            read(number, splitDemoLine(line), note);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(e.Message()));
        }
    }
}

// The entries keep the order of the file, prints and left-out exports in separate lists.
DemoPlan readDemoPlan(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    DemoPlan plan;
    forEachDemoLine(path, [&](int number, const QStringList& words, const QString& note) {
        if (words.value(0) == QLatin1String("leave-out")) {
            if (words.size() < 3)
                throw Exception(QStringLiteral("leave-out takes an export and the reason"));
            plan.leftOut << DemoLeftOut{number, words[1], words.mid(2).join(QLatin1Char(' '))};
        } else {
            DemoPrint p = parsePrint(words, folder);
            p.line = number;
            p.note = note;
            plan.prints << p;
        }
    });
    return plan;
}

}  // namespace tavro::host
