/*
 * Looks up two settings for a note: the printer port of its invoicing type and the series of its
 * company. Both lookups bind values from the note's current row to a query of their own, and
 * release that query before they refuse or return. A caller's tag only adds a comment to the SQL
 * text, so it leaves the result unchanged.
 */
#include "printing/outbound/porta_serie.h"

#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

namespace tavro::printing::outbound {

namespace {

// "SELECT" with the change tag after it, or alone.
QString Marcado(const char* palavra, const QString& tag)
{
    return tag.isEmpty() ? QString::fromLatin1(palavra)
                         : QString::fromLatin1(palavra) + QStringLiteral(" /*") + tag + QStringLiteral("*/");
}

}  // namespace

double TipoFaturamento(const QString& especie, const QString& categoria)
{
    if (especie == QLatin1String("NS") && categoria == QLatin1String("99"))
        return 4;
    if (especie == QLatin1String("NA") && categoria == QLatin1String("150"))
        return 5;
    return 3;
}

void DefinePortaImpressao(TRDprint& rd, const TDataSet& nota, const QString& tag)
{
    auto q = NovaQuery(
        {QLatin1Char(' ') + Marcado("SELECT", tag) + QStringLiteral(" porta_impressora FROM TAVRO_VEN.TIPO_FATURAMENTO "),
         QStringLiteral("  WHERE id_tipo_faturamento = :tipo_faturamento ")});
    q->ParamByName(QStringLiteral("tipo_faturamento"))
        .SetAsFloat(TipoFaturamento(Texto(nota, "ESPECIE"), Texto(nota, "CATEGORIA_PEDIDO_NOTA")));
    q->Open();
    if (q->IsEmpty()) {
        // The query is released before the refusal. The field read further down therefore relies
        // on MostraRecusa not returning, because q is null from here on.
        q.reset();
        MostraRecusa(ERecusa(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."),
                             Valor(nota, "SEQUENCIAL_NOTA_SAIDA"), TipoRecusa::Aviso));
    }
    rd.PortaComunicacao = q->FieldByName(QStringLiteral("PORTA_IMPRESSORA"))->AsString();
    q.reset();
}

QString MensagemSerie(double empresa)
{
    // Fifteen significant digits keep a whole company code free of decimals: company 12 ends the
    // message with "12.".
    return QStringLiteral(
               "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa ") +
           QString::number(empresa, 'g', 15) + QLatin1Char('.');
}

QString BuscaSerieEmpresa(const TDataSet& nota, VarianteSerie variante, const QString& tag)
{
    const double empresa = Valor(nota, "CODIGO_EMPRESA");
    auto q = NovaQuery({Marcado("select", tag) + QStringLiteral(" controla_numeracao_nota, serie from tavro_ven.parametros "),
                        QStringLiteral(" where codigo_empresa = :empresa ")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    const bool semLinha = q->IsEmpty();
    // A missing row counts as a NULL series, so the strict variant refuses both alike.
    const bool serieNula = semLinha || q->FieldByName(QStringLiteral("SERIE"))->IsNull();
    const QString serie = semLinha ? QString() : q->FieldByName(QStringLiteral("SERIE"))->AsString();
    const int controla = semLinha ? 0 : int(Valor(*q, "CONTROLA_NUMERACAO_NOTA"));
    q.reset();
    if (variante == VarianteSerie::Estrita) {
        if (serieNula)
            RecusaAviso(MensagemSerie(empresa), Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
        return serie;
    }
    // A missing row arrives here as 0 and gives "1". With control 0 a stored series is ignored;
    // otherwise it is returned without a NULL check.
    return controla == 0 ? QStringLiteral("1") : serie;
}

}  // namespace tavro::printing::outbound
