#pragma once
// The recording rule of every print family: a number is bound to its document when it is taken,
// and the printed mark is recorded only once the pages reached the printer.
//
// One report goes out in this order (ImprimeRegistrando):
// 1. In a transaction of its own, whose lock waits end after TempoEsperaBloqueio(), the sequence
//    lock is taken and the pages are built with the numbers taken; numbers, titles and last numbers
//    are stored as each document is numbered. A refusal, a failure or a form wider than the
//    printer's carriage (TRDprint::ConfereCarro) rolls it all back.
// 2. The commit ends the lock.
// 3. The pages are output (FECHAR).
// 4. The documents are told to the receiver of refusals (Saiu), the printed mark is recorded; then the texts the carriage cut are named (TRDprint::AvisaCortes).
// A failed or interrupted output leaves numbered documents without the mark: printed again, they
// keep their numbers, so no number is ever on the papers of two documents. A run that names its
// documents (EtapasRegistro::pendentes) says, when the connection is lost at step 1, 2 or 4, which
// were printed and marked, which printed and not marked, and which not printed.
//
// A preview builds the pages with the numbers the documents would get, in a transaction that is
// rolled back, so it takes and records nothing; its print button runs steps 1 to 4 (the pages are
// built again). Nothing asks the user while the lock is held: the report was set up before, and a
// refusal raised while building (Recusa) is shown once the transaction has ended.

#include "platform/core/exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TDatabase;
class TQuery;
class TRDprint;

namespace tavro::printing {

// "Data_Base"; raises when it is not there.
TDatabase& BaseDados();
// A new query on "Data_Base" with the statement's lines.
std::unique_ptr<TQuery> NovaQuery(const QStringList& linhas);

// The message of a run that did not get the lock in time.
QString MensagemBloqueio();

// How long a statement of a run waits for a lock, in milliseconds: the setting TAVRO_LOCK_TIMEOUT
// (seconds, 0.001 to 3600; [printing] lock_timeout of tavro.ini), 15 seconds when unset; raises for
// any other value.
int TempoEsperaBloqueio();

// How a refusal is shown when no receiver takes it.
enum class TipoRecusa {
    Informacao,
    Aviso,
    Erro,
};

// A document refused while its pages were built, or before its report was opened: once the run's
// transaction has ended (when one is open) the refusal goes to the receiver of refusals when one is
// installed (report::SetRefusals), else its message is shown (a box of its kind, OK); then the run
// ends with the silent abort.
class ERecusa : public Exception {
public:
    ERecusa(QString mensagem, double documento, TipoRecusa tipo = TipoRecusa::Informacao)
        : Exception(std::move(mensagem)), documento(documento), tipo(tipo)
    {
    }
    double documento;  // the key the document was selected by (its note, its return or its title)
    TipoRecusa tipo;
};
[[noreturn]] void Recusa(const QString& mensagem, double documento);
// The same refusal shown as a warning.
[[noreturn]] void RecusaAviso(const QString& mensagem, double documento);
// The same refusal shown as an error.
[[noreturn]] void RecusaErro(const QString& mensagem, double documento);
// Gives the refusal to the receiver or shows it, then ends the run with the silent abort.
[[noreturn]] void MostraRecusa(const ERecusa& recusa);

// Fails the run for a note to be printed without its number ("A nota N não tem número; não foi
// impressa."): its report goes nowhere.
[[noreturn]] void SemNumero(double sequencial);

// Tells the receiver of refusals that the run wrote no page for a selected document (it had
// nothing of it to print); without a receiver nothing is shown.
void SemPagina(double documento);
// Tells the receiver of refusals that the pages of a selected document were printed; without a
// receiver nothing is shown.
void Saiu(double documento);

// The values of a key column of the rows ds holds, from the row it stands on (every row:
// desdeAPrimeira) to the last, as they were read: no statement, the dataset left where it stands.
QList<double> ChavesLidas(const TDataSet& ds, const char* coluna, bool desdeAPrimeira);

struct EtapasRegistro {
    // Builds every page on the open report, in the run's transaction. numera: the numbers are taken
    // (Numerador, numeracao.h) and stored; otherwise the pages show the numbers the documents
    // would get and nothing is kept.
    std::function<void(bool numera)> monta;
    // Runs once the numbers were committed.
    std::function<void()> confirmado;
    // Records the printed mark of the documents of the pages that went out.
    std::function<void()> marca;
    // The selected keys of the documents of this report whose printed mark marca has still to
    // record, from what the run holds (no statement). With pendentes: when the marking meets a lost
    // connection, the run fails naming the documents printed and marked (impressos, then those of
    // documentos not in aMarcar), those printed and not marked (aMarcar, the first one's mark in
    // doubt when the answer to its commit was lost) and those of pendentes not printed
    // (MensagemMarcaPerdida), the layer's error beneath; without either, the layer's error is raised
    // as it is.
    std::function<QList<double>()> aMarcar;
    // The selected keys of the documents on the pages, reprints included: once the pages were
    // printed (directly or from the preview) each is told to the receiver of refusals (Saiu), before
    // the printed mark; a preview closed without printing tells none.
    std::function<QList<double>()> documentos;
    // The selected keys of the documents of this report and of the run's reports after it, from
    // what the run holds (no statement): when the numbering transaction is lost with its
    // connection or given up (its BEGIN included), it is rolled back (a lost one forgotten, never
    // begun again) and the run fails naming them (MensagemNumeracaoPerdida), the layer's error
    // beneath.
    std::function<QList<double>()> pendentes;
    // The selected keys of the documents the run's reports before this one printed and marked
    // printed, named apart from the pending ones when the numbering or the marking is lost; none
    // when not set.
    std::function<QList<double>()> impressos;
};

// Step 1 and 2 for documents that are not pages of the report component (printer bytes made by
// the form): work takes and stores the numbers in a transaction of its own, with the bounded lock
// waits and refusals above, then it is committed. Refused while the session has a transaction open.
void NumeraEmTransacao(const std::function<void()>& work);

// Outputs the report rd, open and set up, with nothing placed yet, under the rule above. True when
// its pages were printed (directly or from the preview); false for a preview closed without
// printing. On a failure the report is ended without output and the exception goes on. Refused
// while the session has a transaction open (its commit would end the lock).
bool ImprimeRegistrando(TRDprint& rd, const EtapasRegistro& etapas);

}  // namespace tavro::printing
