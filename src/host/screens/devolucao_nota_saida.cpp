/*
 * Sets up the returns screen's query, dialog and report component and opens the query for
 * printing. One SELECT serves two uses: the screen's own list, taken from TAVRO.CLAUSULA_IN plus
 * the cursor, and DevolucoesDaLista, which tests one bound key at a time. The list table is only
 * read here, so its rows under CHAVE 0 must be in place before AbreDevolucoes.
 */
#include "host/screens/devolucao_nota_saida.h"
#include "host/screens/host_query.h"

#include "platform/core/exceptions.h"

#include <QStringList>

namespace {

// The returns of the selection `selecao` (a condition on DC.ID_DEVOLUCAO_CLIENTE).
QStringList devolucoes(const char* selecao)
{
    return {
        "SELECT DC.ID_DEVOLUCAO_CLIENTE, DC.SITUACAO, DC.NUMERO_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.CODIGO_EMPRESA,",
        "       NE.CODIGO_CLIENTE, NE.DATA_ENTRADA, NE.VALOR_TOTAL",
        "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE DC",
        "  LEFT JOIN TAVRO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = DC.SEQUENCIAL_NOTA_ENTRADA",
        QStringLiteral(" WHERE DC.ID_DEVOLUCAO_CLIENTE %1").arg(QLatin1String(selecao)),
        " ORDER BY DC.ID_DEVOLUCAO_CLIENTE",
    };
}

}  // namespace

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("F_Devolucao_Nota_Saida"));
    Caption = QStringLiteral("Devoluções Notas Saída");
    PrintDialog1 = new tavro::host::TPrintDialog(this);
    Q_Devolucao = new TQuery(this);
    Q_Devolucao->SetName(QStringLiteral("Q_Devolucao"));
    Q_Devolucao->SetDatabaseName(QStringLiteral("Data_Base"));
    // The OR stands alone in the WHERE part; a condition added with AND would bind to the cursor
    // half only.
    Q_Devolucao->SQL().SetText(
        devolucoes("IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0) OR DC.ID_DEVOLUCAO_CLIENTE = :ID_CURSOR")
            .join(QLatin1Char('\n')));
    // ID_CURSOR may be bound to null, which carries no type of its own, so the type is fixed here.
    Q_Devolucao->ParamByName(QStringLiteral("ID_CURSOR")).SetDataType(ftFloat);
    RDprint1 = new TRDprint(this);
    RDprint1->UsaGerenciadorImpr = true;
}

TF_Devolucao_Nota_Saida::~TF_Devolucao_Nota_Saida() = default;

QList<double> TF_Devolucao_Nota_Saida::DevolucoesDaLista(const QList<double>& keys)
{
    return tavro::host::KeysListed(devolucoes("= :chave"), keys);
}

void TF_Devolucao_Nota_Saida::AbreDevolucoes(const QList<double>& keys, std::optional<double> cursor)
{
    // The keys serve only to choose a default cursor; they do not filter the query.
    if (!cursor && !keys.isEmpty())
        cursor = keys.first();
    Q_Devolucao->Close();
    // A null cursor equals no key, which leaves just the listed returns.
    Q_Devolucao->ParamByName(QStringLiteral("ID_CURSOR")).SetValue(cursor ? QVariant(*cursor) : QVariant());
    Q_Devolucao->Open();
    if (cursor)
        Q_Devolucao->Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE"), *cursor);
}

void TF_Devolucao_Nota_Saida::DefineValor(const QString& nome, const QString& valor)
{
    if (nome == QLatin1String("IdPropriedadeRural")) {
        IdPropriedadeRural = tavro::host::ScreenRuralProperty(nome, valor);
        return;
    }
    throw Exception(QStringLiteral("the returns screen has no value %1").arg(nome));
}
