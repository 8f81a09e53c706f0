// The translation memory: how alike two texts are, and the SQLite file that keeps the units.
#include "Matching.h"
#include "TempFiles.h"
#include "TranslationMemory.h"

#include "FullDisk.h"
#include "GlossaryFiles.h"
#include "PostgresServer.h"
#include "Tmx.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <numeric>
#include <random>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

TEST(Matching, ScoresIgnoreAccessKeysAndPlaceholderNumbersAndFallWithEachChange)
{
    const struct {
        const char* name;
        const char* text;
        const char* candidate;
        int score;
    } cases[] = {
        {"the same", "Save changes?", "Save changes?", 100},
        {"access keys", "&Open file", "Open &file", 100},
        {"placeholders as tokens", "%1 files of %2", "%s files of {0}", 100},
        {"case", "open file", "Open File", 99},
        {"one word of five", "Save the file to disk", "Save the form to disk", 85},
        {"a word less", "Open the file", "Open file", 68},
        {"a word more", "Open file", "Open the file", 68},
        {"nothing alike", "Cancel", "Are you sure you want to quit?", 6},
        {"one word misspelt", "Cancel", "Cancle", 67},
        {"a plural", "Printers", "Printer", 88},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchScore(c.text, c.candidate), c.score) << c.name;
}

TEST(Matching, CharacterDistanceIsTheEditDistanceAcrossBlocksOf64)
{
    // Against the table of every prefix, on texts of up to three blocks of 64, either longer.
    const auto plain = [](const QString& a, const QString& b) {
        QList<int> row(b.size() + 1);
        std::iota(row.begin(), row.end(), 0);
        for (qsizetype i = 1; i <= a.size(); ++i) {
            int diagonal = row[0];
            row[0] = int(i);
            for (qsizetype j = 1; j <= b.size(); ++j)
                diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1,
                                                           diagonal + (a[i - 1] != b[j - 1])}));
        }
        return row.back();
    };
    std::mt19937 random(7);
    const QString letters = QStringLiteral("ab \u00e9\u0142");
    const auto text = [&](int size) {
        QString t;
        for (int i = 0; i < size; ++i)
            t += letters.at(random() % letters.size());
        return t;
    };
    for (int round = 0; round < 200; ++round) {
        const QString a = text(int(random() % 190) + 1), b = text(int(random() % 190));
        ASSERT_EQ(characterDistance(a, b), plain(a, b)) << qPrintable(a) << " / " << qPrintable(b);
    }
}

// The keys a memory indexes a text by: lower-case trigrams of the text between two spaces, each
// once, but those across a space unless the text is too short to have others.
TEST(Matching, TheIndexKeysOfATextAreItsTrigramsBetweenSpaces)
{
    EXPECT_EQ(trigramsOf("Abab"), QStringList({" ab", "aba", "bab", "ab "}));
    EXPECT_EQ(trigramsOf("a File"), QStringList({" a ", " fi", "fil", "ile", "le "}));
    EXPECT_EQ(trigramsOf("a b"), QStringList({" a ", "a b", " b "}));
}

TEST(Matching, ASuggestionTakesTheTextsAccessKeyAndPlaceholdersOnlyWhereThatIsClear)
{
    const struct {
        const char *source, *target, *text, *fitted;
    } cases[] = {
        {"&Open file", "Bestand &openen", "Open file", "Bestand openen"},
        {"Open file", "Bestand openen", "&Open file", "Bestand openen"}, // where would it go?
        {"%1 of %2", "%1 van %2", "%2 of %1", "%2 van %1"},
        {"{0} files", "{0} bestanden", "%1 files", "%1 bestanden"},
        {"%1 and %1", "%1 en %1", "%2 and %2", "%1 en %1"},           // twice: not clear
        {"%1 of %2", "%1 van %2 (%1)", "%2 of %1", "%1 van %2 (%1)"}, // twice in the translation
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedTranslation(c.source, c.target, c.text), c.fitted) << c.source;
}

// A unit from English to Dutch, of row "row" of form 1 of a.lsf.
MemoryUnit nl(const QString& source, const QString& target, int row = 0, const char* to = "nl")
{
    return {"en", to, source, target, "a.lsf", 1, row, {}};
}

class MemoryTest : public ::testing::Test, public TempFiles {
protected:
    // A SQLite file made by sqlite3 through Python, as another program would make it.
    QString sqlite(const QString& name, const QString& statements)
    {
        QProcess python;
        python.start("python3", {"-c",
                                 "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); "
                                 "c.executescript(sys.argv[2]); c.commit()",
                                 path(name), statements});
        EXPECT_TRUE(python.waitForFinished(30000) && python.exitCode() == 0)
            << python.readAllStandardError().toStdString();
        return path(name);
    }
    // What every memory does, wherever it keeps its units.
    void behavesAsAMemory(const QString& where);
    // A memory whose first page SQLite can no longer read; its header still says it is one.
    QString damagedMemory(const QString& file)
    {
        EXPECT_EQ(TranslationMemory().open(file).error, "");
        QFile bytes(file);
        EXPECT_TRUE(bytes.open(QIODevice::ReadWrite) && bytes.seek(100) &&
                    bytes.write(QByteArray(400, 'x')) == 400);
        return file;
    }
};

// The same for a memory in a file and one on a server (of the test's own): both keep, update
// and offer the same units the same way.
TEST_F(MemoryTest, UnitsAreUpdatedInPlaceOfferedOnlyInTheirLanguagePairAndShared)
{
    PostgresServer server;
    ASSERT_EQ(server.problem(), "");
    for (const QString& where : {path("tm.sqlite"), server.uri()}) {
        SCOPED_TRACE(where.toStdString());
        behavesAsAMemory(where);
    }
    // A server that is not there is named, its password never.
    const QString unreachable =
        TranslationMemory().open("postgresql://anna:geheim@127.0.0.1:1/tm?sslmode=disable").error;
    EXPECT_TRUE(unreachable.startsWith("the translation memory on "
                                       "postgresql://anna@127.0.0.1:1/tm?sslmode=disable cannot "
                                       "be reached: "))
        << unreachable.toStdString();
    EXPECT_FALSE(unreachable.contains("geheim"));
    // A wrong password is said in the server's words, the password never shown; libpq's own is
    // taken.
    ASSERT_EQ(server.addRole("anna", "juist"), "");
    const QString anna = QString(server.uri()).replace("user=lexicant", "user=anna");
    const QString refused = TranslationMemory().open(anna + "&password=geheim").error;
    EXPECT_TRUE(refused.startsWith("the translation memory on " + anna + " cannot be reached: ") &&
                refused.contains("password authentication failed for user \"anna\""))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains("geheim"));
    qputenv("PGPASSWORD", "juist"); // in, but not given the memory's tables
    EXPECT_TRUE(TranslationMemory().open(anna).error.endsWith(
        "cannot be read: ERROR:  permission denied for table lexicant_memory\n(42501)"));
    qunsetenv("PGPASSWORD");
}

// A server that takes a connection and never answers (a network gone without a word) holds a
// memory that bounds its waits no longer than that; it then says so, and waits no more.
TEST_F(MemoryTest, AServerThatNeverAnswersIsWaitedForNoLongerThanTheMemoryIsTold)
{
    // The system takes connections for a socket that listens and never accepts them.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_TRUE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(listener, 8) == 0 &&
                ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    const QString server =
        QString("postgresql://anna@127.0.0.1:%1/tm").arg(ntohs(address.sin_port));
    TranslationMemory memory;
    memory.setServerWait(std::chrono::milliseconds(300));
    QElapsedTimer time;
    time.start();
    EXPECT_EQ(memory.open(server).error,
              "the translation memory on " + server + " did not answer within 0.3 seconds");
    EXPECT_TRUE(memory.suggest("en", "nl", "Open").isEmpty());
    EXPECT_EQ(memory.add({nl("Open", "Openen")}).error, memory.readError());
    EXPECT_LT(time.elapsed(), 2000) << "connect_timeout is 10 seconds";
    ::close(listener);
}

void MemoryTest::behavesAsAMemory(const QString& where)
{
    TranslationMemory memory, other;
    ASSERT_EQ(memory.open(where).error, "");
    ASSERT_EQ(other.open(where).error, "") << "a second window on the same memory";
    EXPECT_EQ(
        memory.add({nl("Open file", "Bestand openen"), nl("Open file", "Datei öffnen", 0, "de")})
            .added,
        2);
    const MemoryAddition again =
        other.add({nl("Open file", "Open bestand"), nl("Open file", "Datei öffnen", 0, "de"),
                   nl("Save the file", "Bestand opslaan", 1), nl("Quit", "", 2),
                   nl(QString(MaxUnitLength + 1, u'x'), "Lang", 3),
                   nl(QString(MaxUnitLength, u'y'), QString(MaxUnitLength, u'z'), 4)});
    EXPECT_EQ(std::tuple(again.error, again.added, again.updated, again.unchanged, again.empty,
                         again.tooLong),
              std::tuple(QString(), 2, 1, 1, 1, 1));
    QStringList found;
    for (const Suggestion& s : memory.suggest("en", "nl", "Open the file", 3))
        found << QString("%1 %2").arg(s.score).arg(s.unit.target);
    found.sort();
    EXPECT_EQ(found, QStringList({"68 Bestand opslaan", "68 Open bestand"}))
        << "the update replaced the first translation; German is not offered";
    EXPECT_EQ(memory.suggest("en", "nl", "Open the file", 1).size(), 1) << "as many as asked";
    EXPECT_EQ(memory.units().size(), 4);
    // The same text, older than many that hold all of its trigrams and more.
    QList<MemoryUnit> alike = {{"en", "nl", "Cancel", "Annuleren", "c.lsf", 2, 0, {}}};
    for (int row = 1; row < 300; ++row)
        alike.append({"en",
                      "nl",
                      QString("Cancel the download of file %1").arg(row),
                      "x",
                      "c.lsf",
                      2,
                      row,
                      {}});
    alike.append({"en", "nl", "Cancel every download right now", "Alles", "c.lsf", 2, 300, {}});
    memory.add(alike);
    EXPECT_EQ(memory.suggest("en", "nl", "cancel", 1).value(0).unit.target, "Annuleren");
    EXPECT_EQ(memory.suggest("en", "nl", "Cancel the download of file 12", 1).value(0).unit.row, 12)
        << "the best first";
    EXPECT_EQ(memory.suggest("en", "nl", "Cancel every download now", 1).value(0).unit.target,
              "Alles")
        << "the most alike, found after many that are a little alike";
    // One place twice in one addition: counted as a unit and its update, the later one kept.
    const MemoryAddition twice = memory.add({nl("Stop", "Stop", 9), nl("Stop", "Stoppen", 9)});
    EXPECT_EQ(std::tuple(twice.added, twice.updated), std::tuple(1, 1));
    EXPECT_EQ(memory.suggest("en", "nl", "Stop", 1).value(0).unit.target, "Stoppen");
    // An older translation of a unit (a memory brought back from a journey) never replaces a
    // newer one.
    MemoryUnit newer = nl("Print", "Afdrukken", 10), older = nl("Print", "Printen", 10);
    newer.changed = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    older.changed = newer.changed.addSecs(-1);
    memory.add({newer});
    EXPECT_EQ(std::pair(memory.add({older}).unchanged, other.add({older, newer}).updated),
              std::pair(1, 0));
    EXPECT_EQ(memory.suggest("en", "nl", "Print", 1).value(0).unit.target, "Afdrukken");
    // The glossary of a language family: a term updated by its source in any case.
    ASSERT_EQ(memory.addTerms("en_US", "nl_NL",
                              {{"File", "bestand"}, {"Lexicant", {}, true, "the product"}}),
              "");
    ASSERT_EQ(other.addTerms("en", "nl", {{"file", "bestand", false, "a document", "noun"}}), "");
    QStringList terms;
    for (const GlossaryTerm& t : memory.terms("en", "nl_BE"))
        terms << QStringList{t.source, t.target, QString::number(t.doNotTranslate), t.note,
                             t.partOfSpeech}
                     .join(u'|');
    EXPECT_EQ(terms, QStringList({"file|bestand|0|a document|noun", "Lexicant||1|the product|"}));
    EXPECT_TRUE(memory.terms("en", "de").isEmpty());
    // One language under several names; a relative after it.
    memory.add({{"en-GB", "nl_BE", "Close", "Sluit", "t.tmx", 0, -1, {}},
                {"en-US", "nl-NL", "Close", "Sluiten", "t.tmx", 0, -1, {}}});
    QStringList closing;
    for (const Suggestion& s : memory.suggest("en_us", "nl_NL.UTF-8", "Close"))
        closing << s.unit.targetLanguage + ' ' + s.unit.target;
    EXPECT_EQ(closing, QStringList({"nl-NL Sluiten", "nl_BE Sluit"}));
    EXPECT_TRUE(memory.suggest("en", "nl", QString(MaxUnitLength + 1, u'x')).isEmpty());
    EXPECT_EQ(memory.suggest("en", "nl", QString(MaxUnitLength, u'y')).size(), 1) << "the longest";
    ASSERT_EQ(memory.open(path("other.sqlite")).error, "");
    EXPECT_TRUE(memory.units().isEmpty()) << "another memory, opened in its place";
    EXPECT_TRUE(TranslationMemory().suggest("en", "nl", "Open row 1").isEmpty()) << "none open";
}

// What opening does with each kind of file it may be given: only what certainly is no memory is
// moved aside, never over an earlier one; anything that is not ours stays as it was.
TEST_F(MemoryTest, OnlyAFileThatIsCertainlyNoMemoryIsSetAsideAndNothingElseIsTouched)
{
    write("text", "no database");
    damagedMemory(path("damaged"));
    write("again.damaged", "earlier");
    damagedMemory(path("again"));
    sqlite("other", "CREATE TABLE t (x); PRAGMA user_version = 1;");
    sqlite("newer", "PRAGMA application_id = 1282954317; PRAGMA user_version = 9;");
    // A memory of the first version, as it was before memories carried their id.
    sqlite("earlier",
           "CREATE TABLE units (id INTEGER PRIMARY KEY, source_language TEXT NOT NULL, "
           "target_language TEXT NOT NULL, source TEXT NOT NULL, target TEXT NOT NULL, "
           "comparable TEXT NOT NULL, origin TEXT NOT NULL, form INTEGER NOT NULL, row INTEGER "
           "NOT NULL, changed TEXT NOT NULL, UNIQUE (source_language, target_language, origin, "
           "form, row, source));"
           "CREATE INDEX units_by_text ON units (source_language, target_language, comparable);"
           "CREATE TABLE trigrams (trigram TEXT NOT NULL, unit INTEGER NOT NULL, PRIMARY KEY "
           "(trigram, unit)) WITHOUT ROWID;"
           "CREATE TABLE trigram_counts (trigram TEXT PRIMARY KEY, units INTEGER NOT NULL) "
           "WITHOUT ROWID;"
           "INSERT INTO units VALUES (7, 'en-US', 'nl-NL', 'Open file', 'Bestand openen', "
           "'Open file', 'a.lsf', 1, 0, '2026-01-02T03:04:05Z'); PRAGMA user_version = 1;");
    write("empty", "");
    QDir().mkpath(path("folder"));
    ::mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0666, makedev(1, 3));
    const struct {
        const char *file, *error, *aside;
    } cases[] = {
        {"text", "is not a translation memory (it is no SQLite database)", ""},
        {"damaged", "", ".damaged"},
        {"again", "", ".damaged.2"},
        {"other", "is a database, but not a translation memory", ""},
        {"newer", "is a translation memory of format 9, which this version cannot read", ""},
        {"earlier", "", ""},
        {"empty", "", ""},
        {"folder", "is not a regular file, so it cannot be a translation memory", ""},
        {"device", "is not a regular file, so it cannot be a translation memory", ""},
    };
    for (const auto& c : cases) {
        const QString file = path(c.file);
        const QByteArray before = read(file);
        TranslationMemory memory;
        const MemoryOpening opening = memory.open(file);
        EXPECT_EQ(opening.error, *c.error ? file + ' ' + c.error + "; it was left as it is" : "");
        EXPECT_EQ(opening.notice.isEmpty(), !*c.aside) << c.file;
        EXPECT_EQ(opening.notice.contains("moved to " + file + c.aside + " and"), bool(*c.aside))
            << c.file;
        if (*c.error || *c.aside) {
            EXPECT_EQ(read(file + c.aside), before) << c.file << ": kept byte for byte";
        }
        EXPECT_EQ(memory.add({nl("Yes", "Ja")}).added, !*c.error);
    }
    for (const char* made : {"earlier", "empty"}) // the header's application id
        EXPECT_EQ(read(path(made)).mid(68, 4), "LxTM") << made << ": marked as a memory";
    TranslationMemory upgraded;
    ASSERT_EQ(upgraded.open(path("earlier")).error, "");
    const Suggestion kept = upgraded.suggest("en_US", "nl_NL", "Open the file").value(0);
    EXPECT_EQ(std::tuple(kept.unit.target, kept.unit.sourceLanguage, kept.unit.changed),
              std::tuple("Bestand openen", "en-US",
                         QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)))
        << "the first version's unit kept, with its languages and date, and found";
    struct stat device {};
    EXPECT_TRUE(::stat(QFile::encodeName(path("device")).constData(), &device) == 0 &&
                S_ISCHR(device.st_mode));
    EXPECT_EQ(read(path("again.damaged")), "earlier");
    QFile::link(damagedMemory(path("target")), path("link"));
    EXPECT_TRUE(TranslationMemory()
                    .open(path("link"))
                    .notice.contains("moved to " + path("target.damaged")))
        << "through a link, the memory itself is set aside";
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    QFile::link(path("nowhere.sqlite"), path("dangling"));
    EXPECT_TRUE(TranslationMemory()
                    .open(path("dangling"))
                    .error.endsWith("which is not there; it was left as it is"));
    EXPECT_TRUE(QFileInfo(path("dangling")).isSymLink());
}

// Another process holding the memory's write lock: reading goes on, a write waits and then says
// who holds it, and the file stays where it is.
TEST_F(MemoryTest, ABusyMemoryIsReadWaitedForAndNamedNeverMovedAside)
{
    const QString file = path("tm.sqlite");
    {
        TranslationMemory first;
        ASSERT_EQ(first.open(file).error, "");
        ASSERT_EQ(first.add({nl("Open file", "Bestand openen")}).error, "");
    }
    QProcess holder;
    holder.start("python3", {"-c",
                             "import sqlite3, sys, time; c = sqlite3.connect(sys.argv[1]); "
                             "c.isolation_level = None; c.execute('BEGIN IMMEDIATE'); "
                             "print('held', flush=True); sys.stdin.read()",
                             file});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    TranslationMemory memory(300);
    ASSERT_EQ(memory.open(file).error, "") << "reading never waits for a writer";
    EXPECT_EQ(memory.suggest("en", "nl", "Open file").value(0).unit.target, "Bestand openen");
    const MemoryAddition busy = memory.add({nl("Quit", "Afsluiten", 1)});
    EXPECT_EQ(busy.error, QString("%1 is in use by python3 (process %2); try again when it is done")
                              .arg(file)
                              .arg(holder.processId()));
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(memory.add({nl("Quit", "Afsluiten", 1)}).added, 1);
    EXPECT_EQ(memory.units().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(file + ".damaged"));
}

TEST_F(MemoryTest, ADamagedMemoryOnAFullDiskIsLeftAsItIsAndTheCauseNamed)
{
    FullDisk disk(path("disk"), "512k");
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    const QString file = damagedMemory(disk.path("tm.sqlite"));
    const QByteArray before = read(file);
    ASSERT_TRUE(disk.fill());
    const MemoryOpening opening = TranslationMemory().open(file);
    EXPECT_EQ(opening.error, file + " cannot be read: disk I/O error Unable to execute statement");
    EXPECT_EQ(read(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + ".damaged"));
}

// A memory written as TMX and read back is the same memory: where each unit was made, when, its
// languages as they were written, and texts XML cannot hold as they are.
TEST_F(MemoryTest, TmxCarriesEveryUnitWithItsOriginAndControlCharactersBothWays)
{
    TranslationMemory memory, copy;
    ASSERT_EQ(memory.open(path("a.sqlite")).error, "");
    const QDateTime when = QDateTime::fromString("2026-03-04T05:06:07Z", Qt::ISODate);
    ASSERT_EQ(
        memory
            .add({{"en-US", "nl-NL", "&Open...\tCtrl+O\r\n", "&Openen...\tCtrl+O\r\n", "/x/a.lsf",
                   3, 7, when},
                  {"en", "nl", QString("Bell\x01"), QString("Bel\x1f"), "/x/a.lsf", 24, 200, when}})
            .added,
        2);
    QStringList dropped;
    ASSERT_EQ(writeTmx(path("a.tmx"), memory.units(), dropped), "");
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_TRUE(read(path("a.tmx")).contains(R"(srclang="*all*")"));
    EXPECT_TRUE(read(path("a.tmx")).contains("<body>")) << "where TMX keeps its units";
    EXPECT_TRUE(read(path("a.tmx")).contains("<seg>&amp;Openen...\tCtrl+O")) << "a tab as it is";
    TmxContents tmx;
    ASSERT_EQ(readTmx(path("a.tmx"), tmx), "");
    ASSERT_EQ(copy.open(path("b.sqlite")).error, "");
    EXPECT_EQ(copy.add(tmx.units).added, 2);
    EXPECT_EQ(copy.units(), memory.units());
    EXPECT_EQ(copy.units().value(0).changed, when);
    const MemoryAddition again = memory.add(tmx.units);
    EXPECT_EQ(std::pair(again.added, again.unchanged), std::pair(0, 2)) << "no unit doubled";
    EXPECT_EQ(writeTmx(path("b.tmx"), {{"en", "nl", QString(QChar(0xD800)), "x", "/y", 1, 2, {}}},
                       dropped),
              "");
    EXPECT_EQ(dropped,
              QStringList("/y form 1 row 2: the character U+D800 cannot be written in XML"));
}

// A glossary file's terms for one language pair: each entry's term of the source's language and
// the target's (its own before a relative's, an unnamed one where it has none), its note or
// definition and part of speech, a name kept as written; TBX-Basic and TBX v3 alike.
TEST_F(MemoryTest, ATbxFileGivesEachEntrysTermsOfTheLanguagePair)
{
    write("basic.tbx", R"(<martif type="TBX-Basic" xml:lang="en"><text><body>
<termEntry><descrip type="definition">on disk</descrip>
 <langSet xml:lang="en-GB"><tig><term>file</term><termNote type="partOfSpeech">noun</termNote></tig></langSet>
 <langSet xml:lang="nl-BE"><tig><term>bestand (BE)</term></tig></langSet>
 <langSet xml:lang="nl-NL"><ntig><termGrp><term>bestand</term></termGrp></ntig></langSet></termEntry>
<termEntry><note>a name</note><langSet><tig><term>Lexicant</term></tig></langSet>
 <langSet xml:lang="xx"><tig><term>Lexicant</term></tig></langSet></termEntry>
<termEntry><langSet xml:lang="de"><tig><term>Datei</term></tig></langSet>
 <langSet xml:lang="en"><tig><term>file</term></tig></langSet></termEntry>
<termEntry><langSet xml:lang="nl"><tig><term>rij</term></tig></langSet></termEntry>
</body></text></martif>)");
    write("v3.tbx", R"(<?xml version="1.0"?><tbx type="TBX-Basic" style="dca" xml:lang="en"
 xmlns="urn:iso:std:iso:30042:ed-2"><text><body><conceptEntry id="c1">
 <langSec xml:lang="en"><termSec><term>row</term></termSec></langSec>
 <langSec xml:lang="nl"><termSec><term>rij</term></termSec></langSec></conceptEntry>
</body></text></tbx>)");
    const auto terms = [&](const char* file) {
        GlossaryContents read;
        EXPECT_EQ(readTbx(path(file), "en_US", "nl_NL", read), "");
        QStringList found;
        for (const GlossaryTerm& t : read.terms)
            found << QStringList{t.source, t.doNotTranslate ? "-" : t.target, t.note,
                                 t.partOfSpeech}
                         .join('|');
        for (auto i = read.skipped.cbegin(); i != read.skipped.cend(); ++i)
            found << QString("%1 left out: %2").arg(i.value()).arg(i.key());
        return found;
    };
    EXPECT_EQ(terms("basic.tbx"), QStringList({"file|bestand|on disk|noun", "Lexicant|-|a name|",
                                               "1 left out: no term in the source language",
                                               "1 left out: no term in the target language"}));
    EXPECT_EQ(terms("v3.tbx"), QStringList{"row|rij||"});
    GlossaryContents read;
    write("broken.tbx", "<martif><text><body><termEntry>\n<langSet></termEntry>");
    EXPECT_EQ(readTbx(path("broken.tbx"), "en", "nl", read),
              "line 2: Opening and ending tag mismatch.");
}

// A CSV glossary: columns by the header's names, quoted commas, quotes and line breaks, lines
// without a term left out and counted, a name as its own translation not translated but a word
// so translated; a quote not closed is named by the line it starts on.
TEST_F(MemoryTest, ACsvGlossaryIsReadByItsHeaderAndQuotes)
{
    write("g.csv", "\xEF\xBB\xBFNote,Source,Target\r\n"
                   "\"the \"\"thing\"\"\nkept\",\"file, disk\",bestand\r\n"
                   "\n"
                   ",form,\n"
                   "name,Lexicant,Lexicant\n"
                   ",status,status");
    GlossaryContents read;
    ASSERT_EQ(readGlossaryCsv(path("g.csv"), read), "");
    ASSERT_EQ(read.terms.size(), 3);
    EXPECT_EQ(read.terms.at(0),
              (GlossaryTerm{"file, disk", "bestand", false, "the \"thing\"\nkept"}));
    EXPECT_EQ(read.terms.at(1), (GlossaryTerm{"Lexicant", {}, true, "name"}));
    EXPECT_EQ(read.terms.at(2), (GlossaryTerm{"status", "status"})) << "a word, not a name";
    EXPECT_EQ(read.read, 4);
    EXPECT_EQ(read.skipped, (QMap<QString, int>{{"no target term", 1}}));
    for (const auto& [bytes, problem] :
         {std::pair{"source,target\nfile,bestand\n\"open,openen\n",
                    "line 3: a field in quotes is not closed"},
          std::pair{"term,translation\n", "line 1 names no source and target columns "
                                          "(source,target,note)"}}) {
        write("bad.csv", bytes);
        EXPECT_EQ(readGlossaryCsv(path("bad.csv"), read), problem) << bytes;
    }
}
