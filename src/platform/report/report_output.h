#pragma once
// Where a closed report goes. The component hands its pages to the installed output: printed
// (printer bytes to the printer device of the job) or previewed (the preview window, whose print
// button closes it and asks the component to print). The host program installs an
// ExportFilesOutput instead, which writes files.

#include "platform/report/printer_device.h"
#include "platform/report/report_page.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavro::report {

// The preview window's print button.
enum class PrintButton { Active, Disabled, Hidden };

// What the setup dialog and the component's properties decided for one report.
struct PrintJob {
    bool useSpooler = true;  // raw queue of the spooler, else the port
    QString printer;         // the queue chosen in the setup dialog (empty: the default)
    QString port;            // the component's port
    int copies = 1;
    int firstPage = 1;  // the pages printed: firstPage..lastPage, lastPage 0 up to the last one
    int lastPage = 0;
    bool fromPreview = false;  // printed by the print button of the report's preview

    // The pages of the document that this job prints.
    ReportDocument selectedPages(const ReportDocument& document) const;
    PrinterTarget target(const PrinterSettings& settings = PrinterSettings::current()) const;
};

class ReportOutput {
public:
    virtual ~ReportOutput();
    // Prints the pages; raises an Exception when they cannot be printed.
    virtual void print(const ReportDocument& document, const PrintJob& job) = 0;
    // Shows the pages; true when the user pressed the print button (the window is then closed and
    // the component prints).
    virtual bool preview(const ReportDocument& document, const PrintJob& job, PrintButton button) = 0;
    // Sends printer bytes a form made itself (ESC/P, CR LF lines of Windows-1252 text) unchanged to
    // the printer of the port ("PRN": the default printer); raises when they cannot be sent. An
    // output that cannot send bytes raises.
    virtual void printRaw(const QByteArray& bytes, const QString& port);
};

// The standard output: ESC/P bytes to the job's printer device; the preview window, run through
// the dialog service.
class DeviceOutput : public ReportOutput {
public:
    void print(const ReportDocument& document, const PrintJob& job) override;
    bool preview(const ReportDocument& document, const PrintJob& job, PrintButton button) override;
    void printRaw(const QByteArray& bytes, const QString& port) override;
};

// The text lines of printer bytes made by a form: split at CR LF, each ESC with the byte after it and
// the other control bytes dropped, Windows-1252 decoded.
QStringList RawTextLines(const QByteArray& bytes);
// Windows-1252 bytes of a text ('?' for a character it has not).
QByteArray ToWindows1252(const QString& text);

// A report written by ExportFilesOutput.
struct WrittenReport {
    QString base;  // path without extension
    int pages = 0;
    bool printed = false;  // printed (a .prn was written) rather than previewed
    // The pages the .prn holds, copies times (none for printer bytes a form made itself); their
    // texts outlive the library that placed them.
    ReportDocument printedPages;
    int copies = 1;
    bool closed = false;  // a preview closed without its print button pressed
};

// Writes each report to files named PREFIX-N in a folder, N the next number after the last one
// used: PREFIX-N.txt (the pages as text) and PREFIX-N.pdf (the pages as pictures) always, and
// PREFIX-N.prn (the printer bytes, written last) when the report was printed, and PREFIX-N.png (the
// first page) when asked for. A report's files are written under its mark, PREFIX-N.gravando,
// locked (flock) by this object from before the first of them until the last one is in place, then
// removed: a mark whose writer died stays unlocked (RemoveAbandonedReports). The mark is made under
// a temporary name (PREFIX-N.gravando.tmp-TAG-SERIAL), locked and naming its writer (WriterTag)
// there, then moved into place without replacing any file, so it is never seen unlocked while its
// writer lives. N is a 64-bit number: a report that would need a number past the largest raises,
// naming the folder and the prefix.
// A name is claimed by its mark, made only where none of the name's files is and reading "TAG
// checking" until they are found absent once it is in place ("TAG" then), and by creating its .txt
// exclusively, so a name that another process (or an earlier run, or the user) holds moves the
// report to the next N; each file is written beside its name and renamed into place once complete.
// A preview shows the preview window (through the dialog service) once its files are complete; a
// print from its print button writes the printed pages under the preview's N, marked
// PREFIX-N.prn.gravando meanwhile.
// Every write is checked: a file that cannot be written completely raises with the file's name and
// the system's reason, and the report's files are removed (of a preview printed, the .prn only).
class ExportFilesOutput : public ReportOutput {
public:
    // Reports are numbered from written + 1 on (the reports of the run written before).
    ExportFilesOutput(QString directory, QString prefix, qint64 written = 0);
    ~ExportFilesOutput() override;
    ExportFilesOutput(const ExportFilesOutput&) = delete;
    ExportFilesOutput& operator=(const ExportFilesOutput&) = delete;
    void print(const ReportDocument& document, const PrintJob& job) override;
    bool preview(const ReportDocument& document, const PrintJob& job, PrintButton button) override;
    // PREFIX-N.prn the bytes as they are, PREFIX-N.txt their lines without control bytes and
    // PREFIX-N.pdf those lines as pages of kRawPageLines lines by kRawPageColumns columns.
    void printRaw(const QByteArray& bytes, const QString& port) override;
    static constexpr int kRawPageLines = 36;
    static constexpr int kRawPageColumns = 80;

    // Also write PREFIX-N.png, the first page, for every later report.
    void setFirstPagePicture(bool on) { m_firstPagePicture = on; }

    // The base path (without extension) of the last report written, empty before the first.
    const QString& lastBase() const { return m_lastBase; }
    // The highest N taken.
    qint64 count() const { return m_count; }
    // The reports this object wrote completely, in order.
    const QList<WrittenReport>& written() const { return m_written; }

private:
    QString nextBase();
    void markPrinterBytes(const QString& base);
    void writeCommon(const ReportDocument& document, const QString& base);
    // The report's files are all in place or removed: its mark goes.
    void finish(const QString& base);
    QString m_directory;
    QString m_prefix;
    QString m_lastBase;
    qint64 m_count = 0;
    bool m_firstPagePicture = false;
    QList<WrittenReport> m_written;
    QHash<QString, int> m_marks;          // base -> the descriptor that locks its mark
    QHash<QString, QString> m_markNames;  // base -> its mark
};

// Removes what the reports of dead processes left in a folder, and nothing else: for every mark
// PREFIX-N.gravando whose PREFIX isReportPrefix accepts and whose lock nobody holds, the files of
// PREFIX-N that the writer the mark names was writing (PREFIX-N.EXT.tmp-TAG-SERIAL, TAG its
// WriterTag; a mark naming no writer takes none) and, when the mark reads its writer alone (its run
// had the name), PREFIX-N.prn, .png, .pdf and .txt; then the mark. For PREFIX-N.prn.gravando, its
// writer's files being written and the .prn alone (the preview stays). A mark under its temporary
// name whose lock nobody holds goes when it names the writer its name names. A file without a mark
// is never touched: a complete report stays, whichever of its files was deleted; so do the user's
// files, those named like files being written included, and reports being written.
void RemoveAbandonedReports(const QString& directory, const std::function<bool(const QString& prefix)>& isReportPrefix);

// The steps of making a report's mark, at which a test may hold or end a run.
enum class MarkStep {
    Prepared,  // locked and naming its writer, under its temporary name
    InPlace,   // under the report's name, the name's files not yet found absent
    Claimed,   // the name is the run's
};
using MarkStepHook = std::function<void(MarkStep step, const QString& mark)>;
// Called at each step with the mark's path; none unless set. Returns the previous one.
MarkStepHook SetMarkStepHook(MarkStepHook hook);

// The output every component uses unless one of its own was set (DeviceOutput until set).
ReportOutput& DefaultReportOutput();
// Not owned; nullptr restores DeviceOutput. Returns the previous one.
ReportOutput* SetDefaultReportOutput(ReportOutput* output);

}  // namespace tavro::report
