#include "printing/common/registro.h"

#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/report/refusals.h"
#include "platform/ui/dialogs.h"
#include "printing/common/textos.h"

#include <cmath>
#include <utility>

namespace tavro::printing {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The layer's error of a lost connection raised again with the run's text above its own; a lost
// commit's outcome is kept.
[[noreturn]] void PerdaDita(const EDatabaseError& erro, const QString& mensagem)
{
    const QString texto = mensagem + QStringLiteral("\r\r") + erro.Message();
    if (erro.CommitOutcome() == TCommitOutcome::InDoubt)
        throw EDatabaseError::LostCommit(texto, erro.LostConnection(), TCommitOutcome::InDoubt);
    throw EDatabaseError::Lost(texto, erro.LostConnection(), erro.ReportsLostTransaction(), erro.SqlState(),
                               erro.ServerMessage());
}

// A numbering transaction that went with the connection or was given up, as the run says it.
void NumeracaoPerdida(const EDatabaseError& erro, const EtapasRegistro& etapas)
{
    if (!etapas.pendentes || erro.LostConnection().isEmpty())
        return;
    PerdaDita(erro, MensagemNumeracaoPerdida(etapas.pendentes(), etapas.impressos ? etapas.impressos() : QList<double>(),
                                             erro.CommitOutcome() == TCommitOutcome::InDoubt));
}

// The printed mark of the report's pages that went with the connection, as the run says it.
void MarcaPerdida(const EDatabaseError& erro, const EtapasRegistro& etapas)
{
    if (!etapas.pendentes || !etapas.aMarcar || erro.LostConnection().isEmpty())
        return;
    const QList<double> aMarcar = etapas.aMarcar();
    const QList<double> saidos = etapas.documentos ? etapas.documentos() : QList<double>();
    QList<double> marcados = etapas.impressos ? etapas.impressos() : QList<double>();
    for (double documento : saidos)
        if (!aMarcar.contains(documento))
            marcados << documento;
    QList<double> naoImpressos;
    for (double documento : etapas.pendentes())
        if (!saidos.contains(documento) && !aMarcar.contains(documento))
            naoImpressos << documento;
    PerdaDita(erro, MensagemMarcaPerdida(marcados, aMarcar, erro.CommitOutcome() == TCommitOutcome::InDoubt, naoImpressos));
}

// Runs work in a transaction of its own with bounded lock waits; committed or rolled back at the
// end. A lock not granted in time becomes MensagemBloqueio(); a refusal is shown after the rollback;
// a loss of the connection is said with the documents the steps name (NumeracaoPerdida).
void EmTransacao(TDatabase& db, bool confirma, const std::function<void()>& work, const EtapasRegistro& etapas = {})
{
    try {
        db.StartTransaction();
    } catch (const EDatabaseError& erro) {
        NumeracaoPerdida(erro, etapas);
        throw;
    }
    try {
        auto espera = NovaQuery({QStringLiteral("SELECT set_config('lock_timeout', :espera, true) ESPERA")});
        espera->ParamByName(QStringLiteral("espera")).SetAsString(QString::number(TempoEsperaBloqueio()) + QStringLiteral("ms"));
        espera->Open();
        work();
    } catch (const ERecusa& recusa) {
        db.Rollback();
        MostraRecusa(recusa);
    } catch (const EDatabaseError& erro) {
        // A transaction lost with its connection is forgotten here: never begun again with the
        // numbers it took.
        db.Rollback();
        if (erro.SqlState() == QLatin1String("55P03"))
            throw Exception(MensagemBloqueio());
        NumeracaoPerdida(erro, etapas);
        throw;
    } catch (...) {
        db.Rollback();
        throw;
    }
    if (!confirma) {
        db.Rollback();
        return;
    }
    try {
        db.Commit();
    } catch (const EDatabaseError& erro) {
        NumeracaoPerdida(erro, etapas);
        throw;
    }
}

// The report ended without output when work fails.
template <typename Work> auto DescartaSeFalhar(TRDprint& rd, Work work)
{
    try {
        return work();
    } catch (...) {
        if (rd.Aberto())
            rd.Descartar();
        throw;
    }
}

}  // namespace

TDatabase& BaseDados()
{
    TDatabase* db = TDatabase::FindDatabase(kDataBase);
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"%1\" não encontrado.").arg(kDataBase));
    return *db;
}

std::unique_ptr<TQuery> NovaQuery(const QStringList& linhas)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(kDataBase);
    q->SQL().SetText(linhas.join(QLatin1Char('\n')));
    return q;
}

QString MensagemBloqueio()
{
    return QStringLiteral("Outra estação está numerando notas desta empresa; tente novamente.");
}

int TempoEsperaBloqueio()
{
    return int(std::llround(numericSettingOrDefault(kLockTimeout) * 1000));
}

void Recusa(const QString& mensagem, double documento)
{
    throw ERecusa(mensagem, documento);
}

void MostraRecusa(const ERecusa& recusa)
{
    if (!report::GiveRefusal({recusa.documento, recusa.Message()})) {
        const ui::MsgKind tipo = recusa.tipo == TipoRecusa::Aviso  ? ui::MsgKind::Warning
                                 : recusa.tipo == TipoRecusa::Erro ? ui::MsgKind::Error
                                                                   : ui::MsgKind::Information;
        ui::MessageDlg(recusa.Message(), tipo, ui::kOK);
    }
    Abort();
}

void SemNumero(double sequencial)
{
    throw Exception(QStringLiteral("A nota %1 não tem número; não foi impressa.").arg(sequencial));
}

void SemPagina(double documento)
{
    report::GiveRefusal({.document = documento, .reason = QString(), .nothingToPrint = true});
}

void Saiu(double documento)
{
    report::GiveRefusal({.document = documento, .reason = QString(), .output = true});
}

namespace {

void SemTransacao(TDatabase& db)
{
    if (db.InTransaction())
        throw Exception(QStringLiteral("Há uma transação aberta nesta sessão; conclua-a antes de imprimir."));
}

}  // namespace

QList<double> ChavesLidas(const TDataSet& ds, const char* coluna, bool desdeAPrimeira)
{
    QList<double> chaves;
    if (ds.IsEmpty() || (!desdeAPrimeira && ds.Eof()))
        return chaves;
    const int campo = ds.FieldByName(QString::fromLatin1(coluna))->Index();
    for (int linha = desdeAPrimeira ? 1 : ds.RecNo(); linha <= ds.RecordCount(); ++linha)
        chaves << ds.RowValue(linha, campo).toDouble();
    return chaves;
}

void NumeraEmTransacao(const std::function<void()>& work)
{
    TDatabase& db = BaseDados();
    SemTransacao(db);
    EmTransacao(db, true, work);
}

void RecusaAviso(const QString& mensagem, double documento)
{
    throw ERecusa(mensagem, documento, TipoRecusa::Aviso);
}

void RecusaErro(const QString& mensagem, double documento)
{
    throw ERecusa(mensagem, documento, TipoRecusa::Erro);
}

bool ImprimeRegistrando(TRDprint& rd, const EtapasRegistro& etapas)
{
    TDatabase& db = BaseDados();
    const auto semTransacao = [&] { SemTransacao(db); };
    const auto saiu = [&] {
        if (etapas.documentos)
            for (double documento : etapas.documentos())
                Saiu(documento);
    };
    // Steps 1 to 4 on the open report.
    const auto numeraEImprime = [&]() -> bool {
        return DescartaSeFalhar(rd, [&] {
            semTransacao();
            // A form wider than the printer's carriage is refused before its numbers are kept.
            EmTransacao(
                db, true,
                [&] {
                    etapas.monta(true);
                    rd.ConfereCarro();
                },
                etapas);
            if (etapas.confirmado)
                etapas.confirmado();
            // The texts the carriage cut are named once the print is recorded.
            struct Adia {
                TRDprint& rd;
                bool antes = std::exchange(rd.AdiaAvisosCorte, true);
                ~Adia() { rd.AdiaAvisosCorte = antes; }
            } adia{rd};
            const bool impresso = rd.Fechar();
            if (impresso)
                saiu();
            if (impresso && etapas.marca) {
                try {
                    etapas.marca();
                } catch (const EDatabaseError& erro) {
                    MarcaPerdida(erro, etapas);
                    throw;
                }
            }
            rd.AvisaCortes();
            return impresso;
        });
    };
    if (!rd.OpcoesPreview.Preview)
        return numeraEImprime();

    DescartaSeFalhar(rd, [&] {
        semTransacao();
        EmTransacao(
            db, false, [&] { etapas.monta(false); }, etapas);
    });
    rd.OnImprimirPreview = [&] {
        rd.Abrir();
        return numeraEImprime();
    };
    struct Solta {
        TRDprint& rd;
        ~Solta() { rd.OnImprimirPreview = nullptr; }
    } solta{rd};
    // A preview closed without printing tells nothing: its documents were not printed.
    return DescartaSeFalhar(rd, [&] { return rd.Fechar(); });
}

}  // namespace tavro::printing
