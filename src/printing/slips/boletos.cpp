/*
 * Runs a batch of bank slips and supplies the text helpers the slip layouts draw with.
 * ImprimeBoletos checks that there are titles, takes the first number, sets up the report and
 * passes two steps to ImprimeRegistrando: one composes the slips and collects title and number
 * pairs, the other writes those pairs to the database. The pairs are the link between the steps,
 * so what is recorded is what was composed. LinhasNota reads a title's notes with a query of its
 * own, and ImprimeNotasESacado prints them.
 */
#include "printing/slips/boletos.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <utility>
#include <vector>

namespace tavro::printing::boletos {

namespace {

// Kept aside because the dataset stands at its end once the slips are composed, when the numbers
// have yet to be written.
struct Registro {
    double sequencialTitulo;
    double numero;
};

// The titles of the printed slips get their number and 'I', together or not at all.
void Registra(const std::vector<Registro>& registros)
{
    NumeraEmTransacao([&] {
        auto update = NovaQuery({QStringLiteral("update TAVRO_FIN.TITULO_RECEBER"),
                                 QStringLiteral("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"),
                                 QStringLiteral("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber")});
        for (const Registro& r : registros) {
            update->ParamByName(QStringLiteral("numero_titulo_banco")).SetAsFloat(r.numero);
            update->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(r.sequencialTitulo);
            update->ExecSQL();
        }
    });
}

}  // namespace

void ImprimeBoletos(TDataSet** titulos, TRDprint** rd, const Formulario& formulario)
{
    if (!(*titulos)->Active())
        (*titulos)->Open();
    if ((*titulos)->IsEmpty())
        return;  // no title: no report, no blank form
    TField* primeiro = (*titulos)->FieldByName(QStringLiteral("numero_primeiro_boleto"));
    // A null first number starts the batch at 0.
    const double primeiroNumero = primeiro->IsNull() ? 0 : primeiro->AsFloat();
    (*titulos)->First();
    if (formulario.pagina)
        formulario.pagina(**rd);
    (*rd)->Abrir();
    if (!(*rd)->SetupDaSelecao()) {
        (*rd)->Fechar();  // abandoned: nothing composed, nothing recorded; the close returns quietly
        return;
    }
    std::vector<Registro> registros;
    EtapasRegistro etapas;
    etapas.monta = [&](bool) {
        // Composing starts from an empty list and the first number, so a second pass would give
        // the same pairs instead of doubling them.
        registros.clear();
        double numero = primeiroNumero;
        for ((*titulos)->First(); !(*titulos)->Eof();) {
            formulario.imprime(**rd, **titulos, numero);
            registros.push_back({Valor(**titulos, "sequencial_titulo_receber"), numero});
            (*titulos)->Next();
            // The number moves on with the row, and a page is begun only if another row follows:
            // three titles give two page breaks and no blank form at the end.
            numero += 1;
            if (!(*titulos)->Eof())
                (*rd)->NovaPagina();
        }
    };
    etapas.marca = [&] {
        if (!registros.empty())
            Registra(registros);
    };
    ImprimeRegistrando(**rd, etapas);
}

void ImprimeAte(TRDprint& rd, int linha, int fim, const QString& texto, int atributo)
{
    // An 8-character text ending at column 80 starts at 73. A text longer than fim would start
    // before column 1.
    ImprimeEm(rd, {linha, fim - int(texto.size()) + 1}, texto, atributo);
}

QString Numero(double valor, int decimais)
{
    // Two decimals build the mask "#,##0.00" and none gives "#,##0", without a dangling separator.
    return FormatFloat(decimais > 0 ? QStringLiteral("#,##0.") + QString(decimais, QLatin1Char('0')) : QStringLiteral("#,##0"),
                       valor);
}

QString Moeda(double valor)
{
    return QStringLiteral("R$ ") + Numero(valor, 2);
}

void Pagina24x82(TRDprint& rd)
{
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteColunas = 82;
    rd.FonteTamanhoPadrao = S12cpp;
}

void ImprimeNotasESacado(TRDprint& rd, const TDataSet& t, int linhaNotas, int linhaSacado, int colunaSacado)
{
    constexpr int kAtributo = 128;
    const QStringList nota = LinhasNota(Valor(t, "sequencial_titulo_receber"));
    // LinhasNota returns either nothing or exactly two entries, so this test covers both indexes.
    if (!nota.isEmpty()) {
        rd.ImpF(linhaNotas, 1, nota[0], kAtributo);
        rd.ImpF(linhaNotas + 1, 1, nota[1], kAtributo);
    }
    const QString traco = QStringLiteral(" - ");
    rd.ImpF(linhaSacado, colunaSacado, Texto(t, "RAZAO_SOCIAL") + traco + Texto(t, "CNPJ_CLIENTE"), kAtributo);
    rd.ImpF(linhaSacado + 1, colunaSacado, Texto(t, "ENDERECO") + traco + Texto(t, "BAIRRO"), kAtributo);
    rd.ImpF(linhaSacado + 2, colunaSacado, Texto(t, "CEP") + traco + Texto(t, "CIDADE") + traco + Texto(t, "UF"), kAtributo);
}

QStringList LinhasNota(double sequencialTitulo)
{
    const QVariant cooperativa = GetConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return {};
    auto q = NovaQuery({QStringLiteral("Select Observacao2 from Tavro_Fin.Titulo_Receber_Observacao "),
                        QStringLiteral(" where sequencial_titulo_receber = :seq order by sequencia")});
    q->ParamByName(QStringLiteral("seq")).SetAsInteger(int(sequencialTitulo));
    q->Open();
    if (q->IsEmpty())
        return {};
    QString texto = QStringLiteral("Nota Fiscal: ") + Texto(*q, "Observacao2");
    for (q->Next(); !q->Eof(); q->Next())
        texto += QLatin1Char('/') + Texto(*q, "Observacao2");
    // Notes 101 and 102 give "Nota Fiscal: 101/102", which fits the first entry and leaves the
    // second empty. Text beyond character 166 is dropped.
    return {texto.left(55), texto.mid(55, 111)};
}

}  // namespace tavro::printing::boletos
