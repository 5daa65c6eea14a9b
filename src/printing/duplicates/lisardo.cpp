// Lisardo's duplicate on the report component RDPrintDup (the host's 36 x 80 page): one report per
// title listed under key 2, with the special conditions asked once per screen, the rural property
// of the sale, the agreement note and the title's observations. A title is marked printed only
// when its report was printed (directly or from the preview).

#include "printing/duplicates/duplicatas.h"
#include "printing/duplicates/lisardo_titulos.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "host/screens/nota_faturada.h"
#include "platform/db/dataset.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <QDate>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::duplicatas;

constexpr int k12 = 32;
constexpr int k17 = 64;

// The joins can give several rows for a title; "distinct on" keeps one, and PostgreSQL then
// requires the ordering to begin with the same key. The shared part ends inside its WHERE, so the
// selection continues it with "and". In praca_pagamento a missing part disappears with its prefix,
// because || with a null is null and concat skips nulls: street "RUA A", no CEP, city "X" and
// state "SP" give "RUA A - X-SP".
const QStringList kDuplicatas =
    QStringList{
        "select distinct on (titulo.sequencial_titulo_receber)",
        "       titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,",
        "       case when c.impressao_vencimento_fat = 'O' then titulo.data_vencimento_original",
        "            else titulo.data_vencimento end data_vencimento,",
        "       titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,",
        "       cli.razao_social, concat_ws(' ', cli.endereco, cli.numero) endereco, cli.cep, cli.cgc, cli.tipo_pessoa,",
        "       cli.inscricao_estadual,",
        "       concat(concat_ws(' ', nullif(cli.endereco_cobranca, ''), nullif(cli.numero_cobranca, '')),",
        "              ' - CEP.' || nullif(cli.cep_cobranca, ''), ' - ' || nullif(cli.cidade_cobranca, ''),",
        "              '-' || nullif(cli.uf_cobranca, '')) praca_pagamento,",
        "       coalesce(nullif(cli.bairro_cobranca, ''), nullif(cli.bairro, ''), ' - ') bairro_cobranca,",
        "       cli.cidade descricao, cli.uf,",
        "       case when rep.codigo_representante is null then ''",
        "            else rep.codigo_representante || ' - ' || coalesce(rep.nome, '') end representante,",
        "       cast(ec.codigo_banco as varchar) banco,",
        "       titulo.abatimento, to_char(ns.data_saida, 'DD') nota_dia_saida",
    } +
    lisardo::kTitulosOrigem +
    QStringList{
        "   and titulo.sequencial_titulo_receber in ( select numero from tavro.clausula_in where chave = 2 )",
        " order by titulo.sequencial_titulo_receber",
    };

const QStringList kObservacoes = {
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,",
    "t.observacao2, t.observacao3, t.observacao4",
    "From Tavro_fin.titulo_receber_observacao t",
    "Where t.sequencial_titulo_receber =:sequencial_titulo_receber",
};

// The fields that print as the row holds them; whatever depends on another value is printed by
// imprime itself.
const Campo kCampos[] = {
    {.linha = 11, .coluna = 29, .campo = "numero_titulo", .atributo = k17},
    {11, 41, "valor", ",0.00", 10, Ajuste::Direita},
    {.linha = 11, .coluna = 53, .campo = "numero_titulo", .atributo = k17},
    {15, 39, "razao_social", nullptr},
    {.linha = 18, .coluna = 39, .campo = "praca_pagamento", .corte = 70, .atributo = k17},
    {.linha = 19, .coluna = 39, .campo = "bairro_cobranca", .corte = 50, .atributo = k17},
    {32, 29, "descricao_especie_cobranca", nullptr},
};

const Campo kObservacao[] = {
    {0, 2, "Observacao1", nullptr},
    {0, 5, "observacao2", nullptr},
    {0, 13, "observacao3", nullptr},
    {0, 17, "observacao4", "0.00", 10, Ajuste::Direita},
};

void perguntaCondicoes(TF_Nota_Faturada& tela)
{
    // The answer is kept on the screen object, so later runs on the same screen reuse it without
    // asking.
    if (tela.CondicoesInformadas)
        return;
    const QString padrao = QStringLiteral("5,00%");
    // A dialog that returns no value counts as the default. Only an answer left blank removes the
    // sentence from the page.
    const QString resposta = tavro::ui::InputBox(QStringLiteral("Condições Especiais"), QString(), padrao).value_or(padrao);
    tela.CondicoesEspeciais = resposta.trimmed().isEmpty()
                                  ? QString()
                                  : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
    // Set last, so that an exception from the dialog leaves the question to be asked again.
    tela.CondicoesInformadas = true;
}

bool acordoComercial(double titulo)
{
    // Only the existence of a row matters. The title needs an instruction whose campo_modificacao
    // is 'A' and a related order with at least one item under a contractual discount; either one
    // alone is not enough.
    auto q = NovaQuery({"SELECT 1 FROM tavro_fin.instrucao_titulo it",
                        "  JOIN tavro_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca",
                        " WHERE it.sequencial_titulo_receber = :sequencial_titulo_receber", "   AND ic.campo_modificacao = 'A'",
                        "   AND EXISTS (SELECT 1 FROM tavro_fin.relacionamento_titulo_receber r",
                        "                 JOIN tavro_ven.item_pedido ip ON ip.sequencial_pedido = r.sequencial_pedido",
                        "                WHERE r.sequencial_titulo_receber = it.sequencial_titulo_receber",
                        "                  AND ip.desconto_contratual > 0)"});
    q->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo);
    q->Open();
    return !q->IsEmpty();
}

// The property's value when it has a text for the column, else the row's.
QString daPropriedade(const TDataSet& propriedade, const char* coluna, const TDataSet& t, const char* campo)
{
    // The choice is made column by column, so an address can mix both sources: a property with a
    // city but no CEP prints its own city beside the customer's CEP.
    if (!propriedade.IsEmpty()) {
        const QString v = Texto(propriedade, coluna);
        if (!v.isEmpty())
            return v;
    }
    return Texto(t, campo);
}

// Builds the whole page from the current title and its property, which must already be open. It
// runs the observations query again and restarts their line count, so the same page can be built
// more than once.
void imprime(TRDprint& rd, TF_Nota_Faturada& tela, const TDataSet& t, const TDataSet& propriedade)
{
    const QDate emissao = t.FieldByName(QStringLiteral("data_emissao"))->AsDateTime().date();
    const QString mes = Maiusculas(MesExtenso(quint8(emissao.month())));
    rd.Imp(7, 56,
           emissao.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + mes + QStringLiteral(" DE ") +
               emissao.toString(QStringLiteral("yyyy")));
    rd.Imp(9, 7, mes);
    rd.Imp(9, 22, emissao.toString(QStringLiteral("yyyy")));
    ImprimeCampos(rd, t, kCampos);
    rd.Imp(11, 38, QStringLiteral("R$"));
    const QString vencimento = Texto(t, "data_vencimento");
    // Both dates are compared as text from the same conversion. A title due on its issue date
    // shows the presentation wording instead of a date.
    rd.ImpF(11, 62, vencimento == Texto(t, "data_emissao") ? QStringLiteral("C/Apresen.") : vencimento, k12);
    const double titulo = Valor(t, "sequencial_titulo_receber");
    if (Valor(t, "abatimento") > 0) {
        rd.ImpF(13, 36,
                QStringLiteral("R$ ") + Texto(t, "abatimento") + QLatin1Char(' ') +
                    (acordoComercial(titulo) ? QStringLiteral("REF. ACORDO COMERCIAL") : QString()),
                k17);
    } else if (Valor(t, "desconto") > 0) {
        rd.Imp(13, 38, Texto(t, "desconto"));
        rd.Imp(13, 60, Texto(t, "data_desconto"));
    }
    rd.ImpF(14, 38, tela.CondicoesEspeciais, k17);
    rd.Imp(16, 39, daPropriedade(propriedade, "ENDERECO", t, "ENDERECO"));
    rd.Imp(17, 39, daPropriedade(propriedade, "CIDADE", t, "descricao"));
    rd.ImpF(17, 66, daPropriedade(propriedade, "CEP", t, "cep"), k17);
    rd.ImpF(17, 77, daPropriedade(propriedade, "UF", t, "uf") + QLatin1Char(' '), k17);
    rd.ImpF(20, 39, DocumentoCliente(t), k17);
    rd.ImpF(20, 66, daPropriedade(propriedade, "INSCRICAO_PRODUTOR", t, "inscricao_estadual"), k17);
    // Must run before the next three lines, which print the pieces it leaves on the screen. Pieces
    // of 43 characters from column 38 end at column 80, the last one of the page.
    ExtensoAsteriscos(tela, Valor(t, "valor"));
    rd.Imp(22, 38, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha1)));
    rd.Imp(23, 38, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha2)));
    rd.Imp(24, 38, Maiusculas(LimpaTextoImpressao(tela.ExtensoLinha3)));
    // The note is an outer join, so a title without one has no departure day and the cell stays
    // blank.
    if (!Texto(t, "nota_dia_saida").trimmed().isEmpty())
        rd.Imp(31, 29, Texto(t, "nota_dia_saida"));
    // The caption takes 16 of the 52 characters, leaving 36 for the representative; starting at
    // column 29, the text ends at column 80 at the latest.
    rd.Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + Texto(t, "representante")).left(52));
    TQuery* obs = tela.Q_Titulo_Observacao;
    // The query is closed before the parameter changes, so it opens for this title and not with
    // the previous title's rows.
    obs->Close();
    obs->ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo);
    obs->Open();
    int linha = 13;
    for (obs->First(); !obs->Eof(); obs->Next())
        ImprimeCampos(rd, *obs, kObservacao, linha++);
}

}  // namespace

void impressao_duplicata_lisardo(TF_Nota_Faturada** tela)
{
    // Asked before the loop, because every page prints the sentence.
    perguntaCondicoes(**tela);
    TQuery* rows = (*tela)->Q_Impressao_Duplicata;
    // Replaces the whole statement in the query the text layouts also use; those set their own
    // text again on each run. The selection here holds titles under key 2, not notes under key 0.
    rows->Close();
    rows->SQL().SetText(kDuplicatas.join(QLatin1Char('\n')));
    rows->Open();
    (*tela)->Q_Titulo_Observacao->SQL().SetText(kObservacoes.join(QLatin1Char('\n')));
    // Created once and reopened for each title. It finds a property only through a point-of-sale
    // record; without a row, daPropriedade falls back to the customer.
    auto propriedade = NovaQuery({"SELECT pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf",
                                  "  FROM tavro_fin.relacionamento_titulo_receber r",
                                  "  JOIN tavro_fin.venda_pdv v ON v.sequencial_venda_pdv = r.sequencial_venda_pdv",
                                  "  JOIN tavro_coop.propriedade_rural pr ON pr.id_propriedade_rural = v.id_propriedade_rural",
                                  " WHERE r.sequencial_titulo_receber = :p_sequencial_titulo_receber", " LIMIT 1"});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const double titulo = Valor(*rows, "sequencial_titulo_receber");
        TRDprint& rd = *(*tela)->RDPrintDup;
        rd.Abrir();
        // Each title has its own report, so giving up one setup skips that title and the loop goes
        // on with the next.
        if (!rd.Setup()) {
            rd.Fechar();  // abandoned: not printed, not marked
            continue;
        }
        // Opened after the setup, so a skipped title costs no query, and before the report is
        // built, which reads it.
        propriedade->Close();
        propriedade->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(titulo);
        propriedade->Open();
        // The steps hold references to this turn's variables and must not outlive it. The flag
        // given to monta is ignored, as the page is the same either way.
        EtapasRegistro etapas;
        etapas.monta = [&](bool) { imprime(rd, **tela, *rows, *propriedade); };
        // One title per call means one transaction per title, so a failure further on leaves the
        // earlier titles marked.
        etapas.marca = [&] { MarcaImpressas({titulo}); };
        etapas.documentos = [&] { return QList<double>{titulo}; };
        ImprimeRegistrando(rd, etapas);
    }
}
