// The customer's export to the point-of-sale module: the switch, the counter-sale discount that
// follows it, and the queued deliveries cancelled when a saved change turns the export off.

#include "entities/cliente/u_entidade2_cliente.h"

#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A statement on the customer's export rows: the queue's text key is the code as integer text.
std::unique_ptr<TQuery> naFila(const QString& sql, double codigoCliente)
{
    // The query is handed back prepared but not run, because one caller opens it as a SELECT and
    // the other executes it as an UPDATE. Either statement must contain :CODIGO_CLIENTE.
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    // The cast to qint64 matters: QString::number on a double keeps six significant digits, so
    // 1234567 would become "1.23457e+06" and match no CHAVE. As an integer it becomes "1234567".
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsString(QString::number(qint64(codigoCliente)));
    return q;
}

}  // namespace

// Keeps the discount box's read-only state and its background in step, so a locked box also looks
// locked.
void TF_Entidade2_Cliente::habilitaDesabilitaECF(bool habilitar)
{
    auto* desconto = qobject_cast<TDBEdit*>(Controle(QStringLiteral("edtDescontoVendaECF")));
    desconto->SetReadOnly(!habilitar);
    desconto->setStyleSheet(habilitar ? QStringLiteral("background-color: palette(base);")
                                      : QStringLiteral("background-color: palette(button);"));
    // Turning the export off clears the discount, but only on an existing record in edit. While
    // browsing or inserting, the field is left untouched, so calling this just to refresh the
    // screen changes no data.
    if (!habilitar && qryCliente->State() == dsEdit)
        Campo("DESCONTO_VENDA_ECF")->SetAsFloat(0);
}

// True when at least one export row of this customer has situation 'I' and no cancellation date.
// The owner and table name conditions are needed because CHAVE holds only a key text, which rows
// of another table could share.
bool TF_Entidade2_Cliente::IntegradoPDV()
{
    auto q = naFila(QStringLiteral("SELECT /*PRG#4358*/ TPV.ID_TABELA_EXPORTAR_PONTO_VENDA\n"
                                   "FROM TAVRO_PDV.TABELA_BASE TB,\n"
                                   "TAVRO_PDV.TABELA_EXPORTAR TE,\n"
                                   "TAVRO_PDV.TABELA_EXPORTAR_PONTO_VENDA TPV\n"
                                   "WHERE TPV.ID_TABELA_EXPORTAR = TE.ID_TABELA_EXPORTAR\n"
                                   "AND TPV.DATA_CANCELAMENTO IS NULL\n"
                                   "AND TE.ID_TABELA_BASE = TB.ID_TABELA_BASE\n"
                                   "AND TE.CHAVE = :CODIGO_CLIENTE\n"
                                   "AND TPV.SITUACAO_INTEGRACAO = 'I'\n"
                                   "AND TB.TABLE_OWNER_VELTRANA = 'TAVRO_FIN'\n"
                                   "AND TB.TABLE_NAME_VELTRANA = 'CLIENTE'"),
                    Campo("CODIGO_CLIENTE")->AsFloat());
    q->Open();
    return !q->IsEmpty();
}

// Answers whether the export may be switched off. The field is tested before the query, so a
// customer not marked for export costs no database access. A refusal has visible effects: it moves
// the focus and displays a warning.
bool TF_Entidade2_Cliente::permiteDesabilitarECF()
{
    if (Campo("EXPORTAR_MODULO_PDV")->AsInteger() != 1)
        return true;
    if (!IntegradoPDV())
        return true;
    QWidget* caixa = Controle(QStringLiteral("cbExportarParaModuloPDV"));
    // Focus is requested only if the box can take it and does not already have it.
    if (!caixa->hasFocus() && caixa->isEnabled() && caixa->isVisible())
        caixa->setFocus();
    MessageDlg(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"),
               MsgKind::Warning, kOK);
    return false;
}

// Follows the check box itself rather than the field EXPORTAR_MODULO_PDV.
void TF_Entidade2_Cliente::cbExportarParaModuloPDVClick(QObject*)
{
    habilitaDesabilitaECF(qobject_cast<TDBCheckBox*>(Controle(QStringLiteral("cbExportarParaModuloPDV")))->isChecked());
}

// Detects the change from on to off by comparing the record on screen with the stored row. It must
// be asked before the new value is written: stored 1 and current 0 gives true, but once 0 is
// stored the answer is false.
bool TF_Entidade2_Cliente::DesligandoPDV()
{
    // A null field is not taken as switched off; only an actual 0 goes on to the query.
    if (Campo("EXPORTAR_MODULO_PDV")->AsInteger() != 0 || Campo("EXPORTAR_MODULO_PDV")->IsNull())
        return false;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ EXPORTAR_MODULO_PDV FROM TAVRO_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(Campo("ID_ENTIDADE")->AsFloat());
    q.Open();
    // A customer with no stored row yet gives an empty result, so emptiness is tested before the
    // first field is read.
    return !q.IsEmpty() && q.Fields(0)->AsInteger() == 1;
}

// Stamps the customer's open export rows with time and database user. Rows already carrying either
// stamp are skipped, so a second run keeps the first cancellation's data. Unlike IntegradoPDV, it
// does not filter by SITUACAO_INTEGRACAO.
void TF_Entidade2_Cliente::CancelaEntregasECF()
{
    auto q = naFila(QStringLiteral("UPDATE /*PRG#4358*/ TAVRO_PDV.TABELA_EXPORTAR_PONTO_VENDA TPV SET\n"
                                   "DATA_CANCELAMENTO = clock_timestamp(),\n"
                                   "USUARIO_CANCELAMENTO = upper(session_user)\n"
                                   "WHERE TPV.DATA_CANCELAMENTO IS NULL\n"
                                   "AND TPV.USUARIO_CANCELAMENTO IS NULL\n"
                                   "AND TPV.ID_TABELA_EXPORTAR IN (SELECT TE.ID_TABELA_EXPORTAR\n"
                                   "FROM TAVRO_PDV.TABELA_BASE TB,\n"
                                   "TAVRO_PDV.TABELA_EXPORTAR TE\n"
                                   "WHERE TE.ID_TABELA_BASE = TB.ID_TABELA_BASE\n"
                                   "AND TE.CHAVE = :CODIGO_CLIENTE\n"
                                   "AND TB.TABLE_OWNER_VELTRANA = 'TAVRO_FIN'\n"
                                   "AND TB.TABLE_NAME_VELTRANA = 'CLIENTE')"),
                    Campo("CODIGO_CLIENTE")->AsFloat());
    q->ExecSQL();
}
