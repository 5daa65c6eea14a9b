// Lisardo's standalone notes on its 68-line form at 17 characters per inch and eight lines per inch,
// in two layouts: lisardo and Lisardo novo (the item columns moved, the items' IPI added). The
// address block shows the rural property chosen on the screen; a note is numbered from the
// company's sequence when the forms are not numbered elsewhere; a body of more than 14 lines goes
// on over further forms, the totals struck through with asterisks on every form but the last.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/lisardo.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "host/screens/nota_avulsa.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::lisardo;

// Attribute given to ImpF for the lines of an ICMS-group text; item lines go through Imp without
// it.
constexpr int kSublinhado = 64;

// Where the two layouts differ.
struct Membro {
    // Columns where the item cells begin. Their widths are fixed in imprimeItem (quantity 10, unit
    // price 12, total 11), so check both when moving one: in kLisardo the quantity covers 95 to
    // 104 and the unit price starts at 105.
    int situacao, unidade, quantidade, unitario, total;
    int icms;              // the ICMS rate's column
    const char* icmsNulo;  // its mask when the rate is null
    // Goes with the null mask: 5 for "###%" and 3 for "##%".
    int larguraIcms;
    // The same flag makes Itens select the two IPI columns, so imprimeItem may read them only when
    // it is set.
    bool ipi;  // the item's IPI rate at 127 and value at 129
};
constexpr Membro kLisardo{89, 93, 95, 105, 120, 133, "###%", 5, false};
constexpr Membro kLisardoNovo{80, 88, 88, 96, 111, 123, "##%", 3, true};

// Joined once at program start, because cabecalho prints the same fields on every form of every
// note.
const std::vector<Campo> kCabecalho = Junta({forma::kOperacaoCliente, forma::kCidade});

// A row gives line, column, field and mask, then width and alignment where the value is
// right-aligned. The column is where the field begins, not its first digit: TOTAL_PRODUTOS covers
// 105 to 125. A box moved here usually has a counterpart in kAsteriscos to move as well.
const Campo kRodape[] = {
    {41, 24, "BASE_ICMS", kValor, 15, Ajuste::Direita},
    {41, 41, "IMPOSTO_ICMS", kValor, 15, Ajuste::Direita},
    {41, 72, "BASE_ICMS_SUBSTITUICAO", kValor, 15, Ajuste::Direita},
    {41, 102, "IMPOSTO_ICMS_SUBSTITUICAO", kValor, 15, Ajuste::Direita},
    {41, 105, "TOTAL_PRODUTOS", kValor, 21, Ajuste::Direita},
    {43, 24, "FRETE", kValor, 15, Ajuste::Direita},
    {43, 94, "VALOR_IPI", kValor, 12, Ajuste::Direita},
    {43, 105, "VALOR_TOTAL", kValor, 21, Ajuste::Direita},
    {46, 24, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {46, 91, "TIPO_FRETE", nullptr},
    {46, 95, "PLACA_VEICULO", nullptr},
    {46, 109, "UF_TRANSPORTADORA", nullptr},
    {46, 114, "CGC_TRANSPORTADORA", nullptr},
    {48, 24, "ENDERECO_TRANSPORTADORA", nullptr},
    {48, 81, "CIDADE_TRANSPORTADORA", nullptr},
    {48, 114, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {50, 30, "QUANTIDADE_VOLUMES", nullptr},
    {50, 46, "ESPECIE_VOLUMES", nullptr},
    {50, 102, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {50, 119, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// Printed whatever the note holds. DIVERSAS is also in kAsteriscos, so it appears on every form,
// while the box at 43, 52 shows asterisks until the last one.
const TextoFixo kFixosRodape[] = {{43, 52, "0,00"}, {50, 64, "DIVERSAS"}};

// The value boxes of a form the note goes on from.
const TextoFixo kAsteriscos[] = {
    {41, 24, "******"},   {41, 52, "******"},           {41, 72, "******"},           {41, 94, "******"},
    {41, 115, "******"},  {43, 24, "******"},           {43, 52, "******"},           {43, 94, "******"},
    {43, 115, "******"},  {46, 24, "****************"}, {48, 24, "****************"}, {46, 95, "***"},
    {50, 30, "***"},      {46, 114, "********"},        {48, 81, "*******"},          {50, 83, "*******"},
    {50, 102, "*******"}, {50, 119, "*******"},         {48, 114, "*********"},       {50, 46, "*****"},
    {50, 64, "DIVERSAS"},
};

// 14 body lines from line 19 (13 after the brought-forward line on line 18); the carry line one
// blank line below the last body line.
constexpr Transporte kTransporte{14, 19, 17, 32, 32, 1};

// The rural property chosen on the screen; none when the id matches no property.
std::optional<PropriedadeEscolhida> Propriedade(QObject* owner)
{
    // The property's id is a member of the screen, so no other owner will do. A null or different
    // owner makes the cast null and raises the exception before the run starts, since Executa
    // calls this while still filling its options.
    auto* tela = dynamic_cast<TF_Nota_Avulsa*>(owner);
    if (!tela)
        throw Exception(QStringLiteral("A nota avulsa lisardo espera a tela de notas avulsas (TF_Nota_Avulsa)."));
    // Missing district, city and state come back as '.', and the state registration gives way to
    // the producer's when null. Address, CEP and CNPJ are passed on as stored.
    auto q = NovaQuery(
        {QStringLiteral(
             "select p.endereco, nvl(p.bairro,'.') bairro, NVL(p.inscricao_estadual,p.inscricao_produtor) inscricao_produtor, "),
         QStringLiteral("       nvl(p.cidade,'.') cidade, p.cep, nvl(p.uf,'.') uf, p.cnpj "),
         QStringLiteral("  from tavro_coop.propriedade_rural p"),
         QStringLiteral(" where p.id_propriedade_rural  = :propriedade")});
    q->ParamByName(QStringLiteral("propriedade")).SetAsFloat(tela->IdPropriedadeRural);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // Filled by position with values of one type, so a swapped pair would still compile and print
    // in the wrong box.
    return PropriedadeEscolhida{Texto(*q, "ENDERECO"), Texto(*q, "BAIRRO"), Texto(*q, "INSCRICAO_PRODUTOR"),
                                Texto(*q, "CIDADE"),   Texto(*q, "CEP"),    Texto(*q, "UF"),
                                Texto(*q, "CNPJ")};
}

// The items, then the ICMS-group texts that apply to the note.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, const Membro& m)
{
    // Both halves of the UNION ALL need the same number of columns, ten or twelve with IPI, so
    // whatever is added to the items must be matched in the texts, here by two zeros.
    const QString ipi = m.ipi ? QStringLiteral("I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI,") : QString();
    const QString ipiObservacao = m.ipi ? QStringLiteral("0 ALIQUOTA_IPI, 0 VALOR_IPI,") : QString();
    // ID_ITEM_SAIDA_PRODUTO = 0 marks a text row; the ordering and observacao() both rely on it,
    // so item keys must not be 0. A text applies when the product's ICMS group has an entry for
    // the note's category, the item's tax situation and the region of the customer's state. The
    // other columns of that half are constants, so DISTINCT leaves each text once even if several
    // items call for it. Column names come from the first half, and both halves share the one
    // parameter.
    auto q = AbreDaNota(
        n,
        {QStringLiteral("SELECT V.* FROM ("),
         QStringLiteral(" SELECT NULL OBSERVACAO, I.ID_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,"),
         QStringLiteral("        I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,"),
         QStringLiteral("        I.DESCRICAO NOME_PRODUTO, I.ICMS ALIQUOTA_ICMS,") + ipi,
         QStringLiteral("        I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.CODIGO_PRODUTO"),
         QStringLiteral("   FROM TAVRO_MAT.ITEM_NOTA_SERVICO I "),
         QStringLiteral("  WHERE SEQUENCIAL_NOTA_SAIDA  = :sequencial_nota "), QStringLiteral(" UNION ALL "),
         QStringLiteral(" SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO,"),
         QStringLiteral("        CAST(NULL AS varchar), CAST(NULL AS varchar), 0, 0, CAST(NULL AS varchar), 0,") + ipiObservacao +
             QStringLiteral(" 0, CAST(NULL AS numeric)"),
         QStringLiteral("   FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_VEN.GRUPO_ICMS, TAVRO_MAT.ESTADO, TAVRO_MAT.NOTA_SAIDA,"),
         QStringLiteral("        TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO"),
         QStringLiteral(" WHERE ESTADO.UF = CLIENTE.UF"),
         QStringLiteral("   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
         QStringLiteral("   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS"),
         QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota"),
         QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE"),
         QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO"),
         QStringLiteral("   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
         QStringLiteral("   AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
         QStringLiteral("   AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF"),
         QStringLiteral("   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA"),
         QStringLiteral("   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"),
         // Items in their order, then the texts.
         QStringLiteral(") V ORDER BY CASE WHEN V.ID_ITEM_SAIDA_PRODUTO = 0 THEN 1 ELSE 0 END,"),
         QStringLiteral("   V.ID_ITEM_SAIDA_PRODUTO, V.OBSERVACAO")},
        "sequencial_nota");
    return q;
}

// Prints one note, from heading to footer. The first form is headed directly; when the body needs
// another, CorpoTransportado calls vaiAdiante to close the current form and cabecalho(false) to
// head the next. titulo and rodape run once each, so the bill stands on the first form and the
// totals on the last.
class NotaLisardo {
public:
    NotaLisardo(NotaAvulsa& n, const Membro& m) : n(n), m(m), rd(n.rd) {}

    void imprime()
    {
        auto itens = Itens(n, m);
        int linhas = 0;
        // The count equals the calls to corpo.item() made in the second pass: one for an item, one
        // for a text up to 55 characters, two for a longer one. Three items and an 80-character
        // text give 5. Extra description pieces are left to continuacao. The total must be known
        // before corpo is built, hence the separate pass.
        for (itens->First(); !itens->Eof(); itens->Next())
            linhas += observacao(*itens) && Texto(*itens, "OBSERVACAO").size() > 55 ? 2 : 1;
        cabecalho(true);
        titulo();
        CorpoTransportado corpo(
            rd, kTransporte, linhas, [&] { vaiAdiante(); }, [&] { cabecalho(false); });
        // The counting pass has left the query at its end, so it is rewound before printing.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            if (observacao(*itens))
                imprimeObservacao(corpo, Texto(*itens, "OBSERVACAO"));
            else
                imprimeItem(corpo, *itens);
            corpo.avanca();
        }
        rodape();
    }

private:
    static bool observacao(const TDataSet& itens) { return Valor(itens, "ID_ITEM_SAIDA_PRODUTO") == 0; }

    void cabecalho(bool primeira)
    {
        const TQuery& nota = n.nota;
        rd.Imp(3, 130, SeisUltimos(n.numero));
        rd.Imp(3, 104, QStringLiteral("X"));
        ImprimeCampos(rd, nota, kCabecalho);
        rd.Imp(11, 24, Texto(nota, "CODIGO_CLIENTE") + QStringLiteral("- ") + Texto(nota, "RAZAO_SOCIAL_CLIENTE"));
        const QString cep = Texto(nota, "CEP_CLIENTE");
        // The first form shows the CEP as read; later ones put a hyphen after the fifth character,
        // so 12345678 becomes 12345-678.
        rd.Imp(13, 109, primeira ? cep : cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3));
        const QString saida = Texto(nota, "DATA_SAIDA");
        rd.Imp(13, 126, saida.mid(0, 10));
        rd.Imp(15, 126, saida.mid(10, 20));
    }

    // The bill of the earliest due date.
    void titulo()
    {
        // Only the first row is read, so the ORDER BY is what picks the bill, and the key settles
        // equal due dates.
        auto q = AbreDaNota(
            n,
            {QStringLiteral(
                 " SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA"),
             QStringLiteral(" FROM TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R, TAVRO_FIN.TITULO_RECEBER T "),
             QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER "),
             QStringLiteral(" AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA "),
             QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER  ")},
            "SEQUENCIAL_NOTA_SAIDA");
        if (q->IsEmpty())
            return;
        const QString numero = Texto(*q, "NUMERO_TITULO");
        // The part before the first hyphen is replaced by the note's number: for note 1234,
        // "987-2" prints as 1234-2. Without a hyphen the whole number follows, so "987" prints as
        // 1234-987.
        const int traco = numero.indexOf(QLatin1Char('-'));
        rd.Imp(16, 45,
               QStringLiteral("Titulo : ") + QString::number(qint64(n.numero)) + QLatin1Char('-') +
                   (traco >= 0 ? numero.mid(traco + 1) : numero) + QStringLiteral("  VENC : ") + Texto(*q, "DATA_VENCIMENTO") +
                   QStringLiteral(" Valor : ") + Texto(*q, "VALOR"));
    }

    void imprimeItem(CorpoTransportado& corpo, const TDataSet& itens)
    {
        corpo.item();
        const int linha = corpo.linha();
        // Built for each item because the line changes with it and the columns with the layout.
        // The cells stay on the item's first line, even when the description runs on below.
        const Campo celulas[] = {
            {linha, 24, "CODIGO_PRODUTO", nullptr, 7, Ajuste::Direita},
            {linha, m.situacao, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
            {linha, m.unidade, "CODIGO_UNIDADE_MEDIDA", nullptr},
            {linha, m.quantidade, "QUANTIDADE", ",0.00", 10, Ajuste::Direita},
            {linha, m.unitario, "VALOR_UNITARIO", "#,##0.00####", 12, Ajuste::Direita},
            {linha, m.total, "VALOR_TOTAL_PRODUTO", kValor, 11, Ajuste::Direita},
        };
        ImprimeCampos(rd, itens, celulas);
        rd.Imp(linha, m.icms, TextoAliquota(itens, "ALIQUOTA_ICMS", m.icmsNulo, m.larguraIcms));
        if (m.ipi) {
            rd.Imp(linha, 127, TextoAliquota(itens, "ALIQUOTA_IPI", "##%", 3));
            // Nine characters from 129 end at column 137, the last one of the page set in Executa,
            // so this field cannot grow to the right.
            rd.Imp(linha, 129, AlinhaDireita(Mascara("###,##0.00", Valor(itens, "VALOR_IPI")), 9));
        }
        // Added once per item and before the description, so if continuacao goes on to another
        // form the value is already in the sum. Text rows add nothing.
        corpo.soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
        // Line breaks are joined before the cut, so pieces are measured on running text. Forty
        // characters from column 33 end at 72, clear of column 80 where the first cell of
        // kLisardoNovo begins.
        const QStringList pedacos = Pedacos(JuntaLinhas(LimpaTextoImpressao(Texto(itens, "NOME_PRODUTO"))), 40, 5);
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0)
                corpo.continuacao();
            rd.Imp(corpo.linha(), 33, pedacos[i]);
        }
    }

    // One blank line, then the text on two lines: 55 characters, then the next 100.
    void imprimeObservacao(CorpoTransportado& corpo, const QString& texto)
    {
        // item() is called once for each printed line, which is what the count in imprime assumes.
        // A text of 80 characters prints 55 and 25; beyond 155 the rest is dropped. The closing
        // avanca is left to the loop in imprime.
        corpo.item();
        corpo.avanca();
        rd.ImpF(corpo.linha(), 24, texto.left(55), kSublinhado);
        if (texto.size() > 55) {
            corpo.item();
            corpo.avanca();
            rd.ImpF(corpo.linha(), 24, texto.mid(55, 100), kSublinhado);
        }
    }

    void postoFiscalENumero()
    {
        const QString posto = GetConfiguracao(QStringLiteral("linha_posto_fiscal")).toString();
        if (!posto.isEmpty())
            rd.Imp(53, 78, posto);
        rd.Imp(64, 124, SeisUltimos(n.numero));
    }

    void vaiAdiante()
    {
        ImprimeFixos(rd, kAsteriscos);
        postoFiscalENumero();
    }

    void rodape()
    {
        const TQuery& nota = n.nota;
        int linha = 35;
        for (const QString& p : PedacosJuntos(Texto(nota, "OBSERVACOES_CORPO"), 80, 4))
            rd.Imp(linha++, 33, p);
        ImprimeCampos(rd, nota, kRodape);
        ImprimeFixos(rd, kFixosRodape);
        postoFiscalENumero();
    }

    // References only: the note, its report and the layout constants must outlive this object,
    // which lasts for one call of imprime.
    NotaAvulsa& n;
    const Membro& m;
    TRDprint& rd;
};

void Executa(QObject* owner, TRDprint* rdprint, const Membro& m)
{
    Layout layout;
    layout.opcoes.pagina = {68, 137, Oito, S17cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::Nenhuma;
    // Assigns consulta as a whole, so endereco and propriedade have to be set after this line or
    // they would be overwritten.
    layout.opcoes.consulta = {QString(), false, false, true, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), false};
    layout.opcoes.consulta.endereco = Endereco::Cliente;
    // Looked up once per run, so the property chosen on the screen applies to all the notes
    // printed in it.
    layout.opcoes.consulta.propriedade = Propriedade(owner);
    layout.opcoes.numero = Numeracao::Sequencia;
    layout.opcoes.ajustaNumero = SeisDigitos;
    layout.opcoes.gravaNumeroNaNota = true;
    layout.opcoes.gravaUf = true;
    // m refers to one of the two namespace constants, so the captured reference stays valid
    // however long the layout is kept.
    layout.imprime = [&m](NotaAvulsa& n) { NotaLisardo(n, m).imprime(); };
    ExecutaAvulsas(owner, rdprint, layout);
}

}  // namespace

void impressao_nota_avulsa_lisardo(QObject* owner, TRDprint* rdprint)
{
    Executa(owner, rdprint, kLisardo);
}

void ImpressaoNotaAvulsaLisardoNovo(QObject* owner, TRDprint* rdprint)
{
    Executa(owner, rdprint, kLisardoNovo);
}
