// The orvelo family's fixed-body forms: orvelo (86 x 160) and the plant forms taquemo and brenoca
// (96 x 150), one page per note with an item band of at most 20 lines; and the hand-over by company
// that the family's other forms apply first.

#include "printing/outbound/layouts.h"
#include "printing/outbound/orvelo.h"
#include "printing/outbound/blocos.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

#include <memory>
#include <vector>

namespace tavro::printing::outbound::orvelo {

// Must be the first step of a form that uses it. For company 4 or 5 it prints the whole run on
// that plant's form and then calls Abort, whose exception leaves the caller before its own form
// starts. For other companies it simply returns. The two plant entry points do not call it, so the
// hand-over cannot loop.
void EntregaPorEmpresa(TF_Nota_Faturada** referencia, QString* uf)
{
    TF_Nota_Faturada& tela = **referencia;
    double empresa = 0;
    if (uf) {
        // A caller that also wants the state gets both values from this one query; the others need
        // only the company and take the shorter way below.
        auto q = NovaQuery({QStringLiteral(" SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf"),
                            QStringLiteral("   FROM tavro_mat.nota_saida ns,"), QStringLiteral("        tavro_fis.empresa e"),
                            QStringLiteral("  WHERE ns.sequencial_nota_saida = :nota_saida"),
                            QStringLiteral("   and  e.codigo_empresa = ns.codigo_empresa")});
        TParam& p = q->ParamByName(QStringLiteral("nota_saida"));
        p.SetDataType(ftFloat);
        p.SetValue(NotaCursor(tela));
        q->Open();
        // A note that is not found gives company 0 and an empty state. Neither test below matches,
        // so the caller goes on with its own form.
        empresa = q->IsEmpty() ? 0 : Valor(*q, "CODIGO_EMPRESA");
        *uf = q->IsEmpty() ? QString() : Texto(*q, "UF");
    } else {
        empresa = EmpresaNotaCursor(tela);
    }
    if (empresa == 4) {
        impressao_nota_saida_orvelo_taquemo(referencia);
        Abort();
    }
    if (empresa == 5) {
        impressao_nota_saida_orvelo_brenoca(referencia);
        Abort();
    }
}

QString LinhaProdutor(TF_Nota_Faturada& tela, bool outraEmpresa9)
{
    // Reads the row on which the list query stands, not the note handed to the form. A closed or
    // empty list, or a null SIF, gives an empty text, and the callers then leave the line out.
    const TQuery& lista = *tela.Q_Nota_Fiscal;
    if (!lista.Active() || lista.IsEmpty() || lista.FieldByName(QStringLiteral("SIF"))->IsNull())
        return QString();
    // The full qualification is needed: the function of the same name in this namespace hides the
    // outer one, and an unqualified call would not find it.
    return tavro::printing::LinhaProdutor(Valor(lista, "CODIGO_EMPRESA"), Texto(lista, "RAZAO_SOCIAL_EMPRESA"),
                                          Texto(lista, "SIF"),
                                          outraEmpresa9 ? QStringLiteral("QUILMARA IND. COM. ALIM. LTDA.") : QString());
}

// The join drops a packing list without a driver, so that case and an unknown sequence both give
// an empty text, which the callers test before printing. The tag only goes into a comment within
// the statement.
QString LinhaMotorista(double sequencialRomaneio, const QString& tag)
{
    auto q = NovaQuery({" SELECT /*" + tag + "*/ R.SEQUENCIAL_ROMANEIO, ",
                        QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "),
                        QStringLiteral("   FROM TAVRO_VEN.ROMANEIO R, "), QStringLiteral("        TAVRO_RH.FUNCIONARIO F"),
                        QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
                        QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(sequencialRomaneio);
    q->Open();
    return q->IsEmpty() ? QString() : QStringLiteral("Motorista: ") + Texto(*q, "NOME_MOTORISTA");
}

namespace {

// A title's cells: row (0: the row after the amount in words, one title a row), number, due date, value.
struct TituloPos {
    int linha;
    int numero;
    int vencimento;
    int valor;
};

// One fixed-body form of the family.
struct Forma {
    // The tables below fill this type by position, so the order of the fields is part of its
    // contract. A new field needs a value at the same place in formaOrvelo and in formaPlanta.
    Pagina pagina;
    // Put into a comment of the NCM and driver queries and passed on to PautaFiscal; it is not
    // printed by the form's own body.
    const char* tag;
    bool extenso;   // amount in words (orvelo)
    bool romaneio;  // packing list (taquemo)
    // header
    std::vector<Campo> cabecalho;
    // Each pair is row, then column, counted from the top of the page.
    Pos marca, numero, operacao, numeroFiscal, inscricao;
    // titles
    std::vector<TituloPos> titulos;
    // items
    int linhaItens;
    // Cells of a product row hold row 0; the item loop passes the row on which they are to be
    // printed.
    std::vector<Campo> produto;  // every product row
    Campo quantidade;            // only when not 0
    Campo peso;                  // billing unit null
    Campo quantidadeFaturada;    // billing unit given
    Campo aliquota;              // SUFRAMA not valid
    Campo descricaoTexto, totalTexto, descontoSuframa;
    int colunaTexto;       // body observations, observations and the freight line
    int pedacoObservacao;  // 143 or 122
    // lower blocks
    std::vector<Campo> totais;
    std::vector<Pos> zeros;  // cells always "0,00"
    Pos frete;
    std::vector<Campo> transporte;
    Pos volumes, pedido;
    // The column is a switch as well as a position. Any value other than 0 prints the text in one
    // piece there; 0 makes corpo break it up and print from column 5.
    Pos produtor;  // column 0: in pieces of 48 from that row (plant forms)
    Pos suframa;
    int linhaResumo;
    int colunasResumo[5];
    int larguraObservacaoResumo;
    Pauta pauta;
    int colunasNcm[4];
    int linhasNcm[2];
    Pos motorista;
    // Longest driver line, label included: 80 characters on orvelo and 100 on the plant forms.
    int corteMotorista;
    Pos stubEmissao;  // linha 0: not printed
    Pos stubCliente;
    int corteCliente;
    Pos stubValor;
    Pos stubNumero;  // linha 0: not printed
};

// Builds a cell whose row comes from the call that prints it. As with the width, the fit follows
// by itself: a width above 0 means Ajuste::Preenche, 0 means none.
Campo campo(int coluna, const char* nome, const char* mascara = nullptr, int largura = 0, int corte = 0, int atributo = 0)
{
    return Campo{0, coluna, nome, mascara, largura, largura ? Ajuste::Preenche : Ajuste::Nenhum, corte, atributo};
}

// Builds a cell that holds its own row, with neither width nor cut, for the blocks that stay in
// place whatever the items do.
Campo fixo(int linha, int coluna, const char* nome, const char* mascara = nullptr, int atributo = 0)
{
    return Campo{linha, coluna, nome, mascara, 0, Ajuste::Nenhum, 0, atributo};
}

// The five titles have row 0, so they follow the amount in words instead of having fixed rows. The
// stub's date and number have row 0 too, but there it means that they are left out. The table is
// built once and lives as long as the program, which lets executa hold it by reference.
const Forma& formaOrvelo()
{
    static const Forma f{
        {86, 160, Oito, S20cpp, true},
        "PRG#7780",
        true,
        false,
        {{.linha = 12, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
         fixo(16, 1, "NOME_CLIENTE"),
         fixo(16, 140, "DATA_EMISSAO"),
         fixo(19, 1, "ENDERECO_CLIENTE"),
         fixo(19, 83, "BAIRRO_CLIENTE"),
         fixo(19, 112, "CEP_CLIENTE"),
         fixo(19, 140, "DATA_SAIDA"),
         fixo(21, 1, "CIDADE_CLIENTE"),
         fixo(21, 61, "FONE_CLIENTE"),
         fixo(21, 89, "UF_CLIENTE"),
         fixo(21, 140, "HORA_SAIDA")},
        {6, 98},
        {4, 98},
        {12, 51},
        {16, 96},
        {21, 96},
        {{0, 101, 123, 145}, {0, 101, 123, 145}, {0, 101, 123, 145}, {0, 101, 123, 145}, {0, 101, 123, 145}},
        32,
        {campo(1, "CODIGO_PRODUTO", "#######", 7), campo(11, "DESCRICAO", nullptr, 0, 40),
         campo(69, "CODIGO_CLASSIFICACAO", nullptr, 0, 5), campo(76, "CODIGO_SITUACAO_TRIBUTARIA"),
         campo(84, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, 3), campo(113, "VALOR_UNITARIO", kValor, 10),
         campo(135, "TOTAL_ITEM", kValor, 10)},
        campo(60, "QUANTIDADE", "00#.###", 7),
        campo(97, "PESO_LIQUIDO", "#####.00", 7),
        campo(60, "QUANTIDADE", "00#.###", 7),
        campo(149, "ALIQUOTA_ICMS", "#0.0"),
        campo(11, "DESCRICAO", nullptr, 0, 50),
        campo(135, "TOTAL_ITEM", kValor, 10),
        campo(135, "DESCONTO_SUFRAMA", kValor, 10),
        11,
        143,
        {fixo(56, 19, "BASE_ICMS", kValor), fixo(56, 50, "IMPOSTO_ICMS", kValor), fixo(56, 85, "BASE_ICMS_SUBSTITUICAO", kValor),
         fixo(56, 115, "IMPOSTO_ICMS_SUBSTITUICAO", kValor), fixo(56, 145, "TOTAL_PRODUTOS", kValor),
         fixo(59, 85, "DESPESAS_ACESSORIAS", kValor), fixo(59, 115, "VALOR_TOTAL_IPI", kValor),
         fixo(59, 145, "VALOR_TOTAL", kValor)},
        {{59, 50}},
        {59, 19},
        {fixo(63, 2, "RAZAO_SOCIAL_TRANSPORTADORA"), fixo(63, 95, "TIPO_FRETE"), fixo(63, 100, "PLACA_VEICULO", nullptr, 32),
         fixo(63, 126, "CGC_TRANSPORTADORA"), fixo(65, 2, "ENDERECO_TRANSPORTADORA"), fixo(65, 90, "CIDADE_TRANSPORTADORA"),
         fixo(65, 120, "UF_TRANSPORTADORA"), fixo(65, 126, "INSCRICAO_ESTADUAL_TRANSP"), fixo(68, 20, "ESPECIE_VOLUMES"),
         fixo(68, 51, "MARCA"), fixo(68, 120, "PESO_BRUTO", "###.00"), fixo(68, 146, "PESO_LIQUIDO", "###.00")},
        {68, 11},
        {70, 23},
        {71, 2},
        {73, 2},
        71,
        {81, 90, 103, 128, 145},
        22,
        {73, 77, 73, 2, 11, 24, {72, 2}},
        {84, 100, 116, 132},
        {77, 78},
        {78, 2},
        80,
        {0, 0},
        {86, 36},
        60,
        {86, 104},
        {0, 0},
    };
    return f;
}

// The two plant forms differ only in their positions.
Forma formaPlanta(bool taquemo)
{
    // Only rows written with e move. The customer's name is on row 11 for taquemo and 10 for
    // brenoca, while the issue date beside it stays on 11 for both.
    const int e = taquemo ? 0 : 1;  // brenoca's header rows are one above
    Forma f{
        {96, 150, Oito, S20cpp, true},
        taquemo ? "PRG#7889" : "PRG#7926",
        false,
        taquemo,
        {{8 - e, 5, "DESCRICAO_NATUREZA_OPERACAO", nullptr, 0, Ajuste::Nenhum, 40},
         fixo(11 - e, 5, "NOME_CLIENTE"),
         fixo(11, 123, "DATA_EMISSAO"),
         fixo(13 - e, 5, "ENDERECO_CLIENTE"),
         fixo(13, 81, "BAIRRO_CLIENTE"),
         fixo(13, taquemo ? 104 : 103, "CEP_CLIENTE"),
         fixo(13, 123, "DATA_SAIDA"),
         fixo(15 - e, 5, "CIDADE_CLIENTE"),
         fixo(15, 61, "FONE_CLIENTE"),
         fixo(15, taquemo ? 83 : 81, "UF_CLIENTE"),
         fixo(15, 123, "HORA_SAIDA")},
        {3 - e, taquemo ? 87 : 85},
        {3 - e, 120},
        {8 - e, taquemo ? 48 : 47},
        {11, taquemo ? 92 : 88},
        {15, 92},
        {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}},
        taquemo ? 21 : 20,
        {campo(6, "CODIGO_PRODUTO", "#######", 7), campo(16, "DESCRICAO", nullptr, 0, 40),
         campo(taquemo ? 78 : 83, "CODIGO_SITUACAO_TRIBUTARIA"), campo(taquemo ? 82 : 87, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, 3),
         campo(taquemo ? 104 : 100, "VALOR_UNITARIO", kValor, 10), campo(taquemo ? 122 : 118, "TOTAL_ITEM", kValor, 10)},
        campo(taquemo ? 68 : 72, "QUANTIDADE", "00#.###", 7),
        campo(91, "PESO_LIQUIDO", "#####.00", 7),
        campo(91, "QUANTIDADE", "00#.###", 7),
        campo(taquemo ? 134 : 133, "ALIQUOTA_ICMS", "#0.0"),
        campo(16, "DESCRICAO", nullptr, 0, 50),
        campo(122, "TOTAL_ITEM", kValor, 10),
        campo(122, "DESCONTO_SUFRAMA", kValor, 10),
        16,
        122,
        {},
        {},
        {0, 0},
        {},
        {0, 0},
        {0, 0},
        {0, 5},
        {55, 5},
        taquemo ? 54 : 50,
        {54, 63, 76, 95, 111},
        18,
        taquemo ? Pauta{57, 61, 57, 5, 14, 27, {56, 5}} : Pauta{60, 61, 57, 5, 14, 27, {59, 5}},
        {54, 70, 86, 102},
        {taquemo ? 62 : 59, taquemo ? 63 : 60},
        {taquemo ? 63 : 61, 5},
        100,
        {taquemo ? 66 : 64, 20},
        {taquemo ? 66 : 64, 36},
        52,
        {taquemo ? 66 : 64, 90},
        {taquemo ? 66 : 64, 118},
    };
    // A fifth title, in the right-hand column of row 19, for taquemo alone. The body takes its
    // limit from the size of this list, so brenoca prints four titles. They fill in list order:
    // left then right on row 17, the same on row 18.
    if (taquemo)
        f.titulos.push_back({19, 79, 104, 123});
    // The lower blocks are left empty in the initialiser and filled from here on, because their
    // cells share a few row numbers that are easier to keep in step by name. The totals rows are
    // 43 and 45 for taquemo, 39 and 41 for brenoca.
    const int t1 = taquemo ? 43 : 39;
    const int t2 = taquemo ? 45 : 41;
    f.totais = {fixo(t1, 21, "BASE_ICMS", kValor),        fixo(t1, 46, "IMPOSTO_ICMS", kValor),
                fixo(t1, 126, "TOTAL_PRODUTOS", kValor),  fixo(t2, 75, "DESPESAS_ACESSORIAS", kValor),
                fixo(t2, 101, "VALOR_TOTAL_IPI", kValor), fixo(t2, 126, "VALOR_TOTAL", kValor)};
    // Both substitution cells and the second cell of the lower row have no field on the plant
    // forms and get the constant text.
    f.zeros = {{t1, 75}, {t1, 101}, {t2, 46}};
    f.frete = {t2, 21};
    const int c1 = taquemo ? 48 : 45;
    // On taquemo the carrier's address and city share row 50, and the volumes share row 52 with
    // the weights. Brenoca has them on separate rows, 46 and 47, then 48 and 49, hence two
    // variables for each pair.
    const int c2 = taquemo ? 50 : 46;
    const int c3 = taquemo ? 50 : 47;
    const int v1 = taquemo ? 52 : 48;
    const int v2 = taquemo ? 52 : 49;
    f.transporte = {fixo(c1, 5, "RAZAO_SOCIAL_TRANSPORTADORA"),
                    fixo(c1, 89, "TIPO_FRETE"),
                    fixo(c1, 92, "PLACA_VEICULO"),
                    fixo(c1, 120, "CGC_TRANSPORTADORA"),
                    fixo(c2, 5, "ENDERECO_TRANSPORTADORA"),
                    fixo(c3, 74, "CIDADE_TRANSPORTADORA"),
                    fixo(c3, 102, "UF_TRANSPORTADORA"),
                    fixo(c3, 120, "INSCRICAO_ESTADUAL_TRANSP"),
                    fixo(v1, 32, "ESPECIE_VOLUMES"),
                    fixo(v1, 52, "MARCA"),
                    fixo(v2, 100, "PESO_BRUTO", "###.00"),
                    fixo(v2, 120, "PESO_LIQUIDO", "###.00")};
    f.volumes = {v1, 11};
    f.pedido = {taquemo ? 54 : 50, 30};
    // Column 0 selects the broken-up producer line: pieces of 48 characters, going down from row
    // 55 or 51.
    f.produtor = {taquemo ? 55 : 51, 0};
    return f;
}

// Built once from the shared builder. The reference stays good for the whole run, as executa
// needs.
const Forma& formaTaquemo()
{
    static const Forma f = formaPlanta(true);
    return f;
}

const Forma& formaBrenoca()
{
    static const Forma f = formaPlanta(false);
    return f;
}

// A product row: its fields, the quantity when not 0, the weight (billed by weight) or the billed
// quantity, the ICMS rate unless the note is SUFRAMA-exempt.
void imprimeProduto(TRDprint& rd, const TDataSet& itens, int linha, std::span<const Campo> campos, const Campo& quantidade,
                    const Campo& peso, const Campo& quantidadeFaturada, const Campo& aliquota, bool suframa)
{
    // Works on the current row of the item query, both for the fixed-body forms and for the ones
    // that carry over. The row must be settled before the call, since nothing here moves it.
    ImprimeCampos(rd, itens, campos, linha);
    // A zero quantity leaves the cell blank instead of printing a mask full of zeros.
    if (Valor(itens, "QUANTIDADE") != 0)
        ImprimeCampos(rd, itens, {&quantidade, 1}, linha);
    // A null billing unit means billing by weight. On orvelo the billed quantity has the same cell
    // as the quantity, column 60, so the weight column stays blank; the other forms print it in
    // the weight column.
    if (itens.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"))->IsNull())
        ImprimeCampos(rd, itens, {&peso, 1}, linha);
    else
        ImprimeCampos(rd, itens, {&quantidadeFaturada, 1}, linha);
    if (!suframa)
        ImprimeCampos(rd, itens, {&aliquota, 1}, linha);
}

// Prints one note on one page. Most blocks have fixed rows from the form table; linha is the
// exception. It ends the amount in words, gives the titles their rows on orvelo, and then starts
// afresh for the item band. contador runs beside it and counts the band's lines, because the blank
// rows move linha but do not count towards the limit.
void corpo(NotaContexto& c, const Forma& f)
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QString numero = FormatFloat(QStringLiteral("000000"), tela.NumeroNota);

    // Header.
    ImprimeEm(rd, f.marca, QStringLiteral("XX"));
    ImprimeEm(rd, f.numero, numero, 8);
    ImprimeCampos(rd, nota, f.cabecalho);
    ImprimeEm(rd, f.operacao, CodigoOperacao(nota));
    ImprimeEm(rd, f.numeroFiscal, NumeroFiscalCliente(nota));
    ImprimeEm(rd, f.inscricao, InscricaoCliente(nota));

    // SUFRAMA, then the titles take the note number.
    const bool suframa = SuframaValido(nota);
    // Has to run before Q_Fatura is opened below, so that the titles are read after the update and
    // not before it.
    c.AtualizaTitulos();

    // Amount in words.
    int linha = 25;
    if (f.extenso) {
        tela.Extenso1->SetValue(Valor(nota, "VALOR_TOTAL"));
        tela.TextoExtenso = tela.Extenso1->Text().toUpper();
        // Pieces of 80 characters go on rows 25 and down. linha keeps the row of the last one: two
        // pieces leave it at 26. With no pieces, or on the plant forms, it stays at 25.
        const QStringList pedacos = Pedacos(tela.TextoExtenso, 80, 3);
        for (int i = 0; i < pedacos.size(); ++i) {
            linha = 25 + i;
            rd.Imp(linha, 14, LimpaTextoImpressao(pedacos[i]));
        }
    }

    // Titles.
    TQuery& fatura = *tela.Q_Fatura;
    // The query still belongs to the last note until it is closed, given this note's sequence and
    // opened again.
    fatura.Close();
    fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(sequencial);
    fatura.Open();
    int t = 0;
    // Ends with the titles or with the form's positions, whichever comes first; further titles are
    // not printed.
    for (fatura.First(); !fatura.Eof() && t < int(f.titulos.size()); fatura.Next(), ++t) {
        const TituloPos& p = f.titulos[std::size_t(t)];
        // On orvelo the first title shares the row where the amount in words ends. With linha at
        // 26, five titles take rows 26 to 30. The plant forms give fixed rows and ignore linha.
        const int l = p.linha ? p.linha : linha + t;
        rd.Imp(l, p.numero, Texto(fatura, "NUMERO_TITULO"));
        rd.Imp(l, p.vencimento, Texto(fatura, "DATA_VENCIMENTO"));
        rd.Imp(l, p.valor, AlinhaDireita(Mascara(kValor, Valor(fatura, "VALOR")), 10));
    }
    fatura.Close();

    // Items.
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    // The table holds the row above the first item, as the loop steps down before it prints.
    // Orvelo's 32 puts the first item on row 33.
    linha = f.linhaItens;
    int contador = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++contador;
        // A row with a product code is a product; a null code marks a text row, which is handled
        // in two ways below.
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            imprimeProduto(rd, itens, linha, f.produto, f.quantidade, f.peso, f.quantidadeFaturada, f.aliquota, suframa);
            continue;
        }
        const QString corpoTexto = Texto(itens, "OBSERVACAO_CORPO");
        // Without body text the row shows the item's description, and its total only when that is
        // above 0.
        if (corpoTexto.isEmpty()) {
            ImprimeCampos(rd, itens, {&f.descricaoTexto, 1}, linha);
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&f.totalTexto, 1}, linha);
            continue;
        }
        const QStringList partes = LinhasTextoCorpo(corpoTexto);
        // The first piece uses the row already counted at the top of the loop, so row and count
        // move only between pieces. Three pieces starting at row 40 take 40, 41 and 42 and count
        // as three lines.
        for (int i = 0; i < partes.size(); ++i) {
            rd.Imp(linha, f.colunaTexto, partes[i]);
            if (i + 1 < partes.size()) {
                ++linha;
                ++contador;
            }
        }
        // linha still stands on the last piece, so the discount appears beside the end of the
        // text.
        if (Valor(itens, "DESCONTO_SUFRAMA") != 0)
            ImprimeCampos(rd, itens, {&f.descontoSuframa, 1}, linha);
    }

    // Observations, after a blank row.
    ++linha;
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next()) {
        // Each piece counts towards the limit of the band. The loop leaves linha on the next free
        // row, where the freight line may go.
        for (const QString& pedaco : Pedacos(JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO")), f.pedacoObservacao, 3)) {
            rd.Imp(linha, f.colunaTexto, pedaco);
            ++linha;
            ++contador;
        }
    }

    // Freight line and the limit of 20 lines.
    if (contador < 19)
        ++linha;
    // The blank row above is added only when there is room. With 18 lines counted it is left free
    // and the freight line is the 19th; with 19 lines there is no gap and the freight line is the
    // 20th. With items only, orvelo prints it on row 52 in both cases.
    if (Valor(nota, "FRETE") > 0) {
        ++contador;
        rd.Imp(linha, f.colunaTexto,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Mascara("#,###,##0.00", Valor(nota, "FRETE")));
    }
    // Tested once the freight line is counted, when the whole band has already been sent to the
    // report. Twenty lines pass and 21 call for the refusal.
    if (contador > 20)
        c.Recusa();

    // Parameters, freight and totals.
    AbreParametrosFrete(tela, sequencial);
    // The totals are read from the note itself; TextoFrete, just after, also works on the screen
    // and so comes after AbreParametrosFrete.
    ImprimeCampos(rd, nota, f.totais);
    for (const Pos& p : f.zeros)
        ImprimeEm(rd, p, QStringLiteral("0,00"));
    ImprimeEm(rd, f.frete, TextoFrete(tela, nota));

    // Carrier, volumes and order.
    ImprimeCampos(rd, nota, f.transporte);
    // No volumes leaves the cell blank instead of showing a zero.
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        ImprimeEm(rd, f.volumes, Texto(nota, "QUANTIDADE_VOLUMES"));
    ImprimeEm(rd, f.pedido, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    // Producer line.
    const QString produtor = LinhaProdutor(tela);
    if (!produtor.isEmpty()) {
        if (f.produtor.coluna) {
            ImprimeEm(rd, f.produtor, produtor);
        } else {
            int l = f.produtor.linha;
            // Each piece of up to 48 characters takes one row, starting at the row given in the
            // table.
            for (const QString& pedaco : Pedacos(JuntaLinhas(produtor), 48, 3))
                rd.Imp(l++, 5, pedaco);
        }
    }

    // SUFRAMA line, or the tax summary and the fiscal list prices.
    if (suframa) {
        // An exempt note without a registration text prints nothing here, and the tax summary does
        // not take its place, because that belongs to the other branch.
        if (!Texto(nota, "SUFRAMA").isEmpty())
            ImprimeEm(rd, f.suframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + Texto(nota, "SUFRAMA"));
    } else if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        // Both blocks need the customer's state. A note without one leaves them out.
        ResumoFiscal(c, f.linhaResumo, f.colunasResumo, f.larguraObservacaoResumo);
        PautaFiscal(c, f.pauta, QString::fromLatin1(f.tag));
    }

    // NCM codes, eight at most.
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + QString::fromLatin1(f.tag) + "*/");
    // Two rows of four columns give the eight cells.
    GradeNcm(rd, ncm, f.linhasNcm, f.colunasNcm);

    // Driver.
    const QString motorista = LinhaMotorista(Valor(nota, "SEQUENCIAL_ROMANEIO"), QString::fromLatin1(f.tag));
    if (!motorista.isEmpty())
        ImprimeEm(rd, f.motorista, motorista.left(f.corteMotorista));

    // Receipt stub.
    if (f.stubEmissao.linha)
        ImprimeEm(rd, f.stubEmissao, Texto(nota, "DATA_EMISSAO"));
    // The cut applies to the label and the name together. The label takes nine characters, so
    // orvelo's limit of 60 leaves 51 for the name and the plant forms' 52 leave 43.
    ImprimeEm(rd, f.stubCliente, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(f.corteCliente));
    ImprimeEm(rd, f.stubValor, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    if (f.stubNumero.linha)
        ImprimeEm(rd, f.stubNumero, numero, 8);

    // Packing list.
    if (f.romaneio) {
        // Second part of the taquemo page: customer, packing list with note number, and date share
        // row 70, and the products follow below.
        rd.Imp(70, 11, Texto(nota, "NOME_CLIENTE").left(52));
        rd.Imp(70, 75, (Texto(nota, "SEQUENCIAL_ROMANEIO") + QLatin1Char('/') + numero).left(52));
        rd.Imp(70, 114, Texto(nota, "DATA_EMISSAO"));
        static const Campo kRomaneio[] = {
            {0, 9, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
            {.linha = 0, .coluna = 17, .campo = "DESCRICAO", .corte = 70},
            {0, 101, "PESO_LIQUIDO", "#####.00", 7, Ajuste::Preenche},
            {0, 108, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
            {0, 122, "TOTAL_ITEM", kValor, 10, Ajuste::Preenche},
        };
        int l = 71;
        // Second pass over the item query, which the band left at its end; First takes it back to
        // the top, so the query must stay open until here.
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // The row moves before the product test, so the list starts at row 72 and each text
            // item leaves one blank row, however many lines its text took in the band.
            ++l;
            if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                ImprimeCampos(rd, itens, kRomaneio, l);
        }
    }
}

// Gives the cycle the page setup and a callback that prints one note. The form table is one of the
// static ones, so holding it by reference is sound.
void executa(TF_Nota_Faturada** referencia, const Forma& f)
{
    CicloPadrao(referencia, f.pagina, [&f](NotaContexto& c) { corpo(c, f); });
}

// ----- the carry-over forms (88 x 165): the header on every page, 25 or 24 band lines a page, a
// carry-forward line and masks at the foot of a page that is not the last

struct Asterisco {
    // One masked cell: the text is printed as it stands at this row and column when a page is left
    // unfinished.
    int linha;
    int coluna;
    const char* texto;
};

struct FormaContinua {
    // Used as the tag in the comments of the queries and handed to PautaFiscal. All three forms
    // hold the same text, so it does not tell them apart.
    const char* nome;
    int limite;      // band lines a page
    int linhaItens;  // the header leaves the row here
    bool extenso;
    // Row above the first line of the amount in words, since the loop steps down first: 19 starts
    // it on row 20.
    int linhaExtenso;
    std::vector<Campo> cabecalho;
    Pos marca, numero, numeroStub, operacao, numeroFiscal, inscricao;
    // titles: continuous and sotavi one a row after linhaTitulos up to row 24; pelumar in two columns
    bool titulosEmColunas;
    // Its meaning depends on the flag before it. In columns, the first title is printed on this
    // very row; otherwise the row is stepped down first, so 20 starts the titles on row 21.
    int linhaTitulos;
    std::vector<Campo> produto;
    Campo quantidade, peso, quantidadeFaturada, aliquota, descricaoTexto;
    int colunaObservacao;
    // Leaves a blank row before the observations. It moves the row but does not count towards
    // limite.
    bool linhaAntesObservacoes;
    bool frete;    // the freight line (not pelumar)
    bool freteMs;  // the MS freight text (continuous)
    std::vector<Asterisco> mascaras;
    std::vector<Campo> totais;
    // These two cells complete the second totals row, whose other three come from totaisContinua.
    Pos seguro, frete9;  // "0,00" and the freight cell
    std::vector<Campo> transporte;
    Pos volumes, pedido, produtor, suframa;
    bool produtor9;
    int linhaResumo;
    int colunasResumo[5];
    bool pauta;
    int linhaNcm;
    int colunasNcm;  // 4: four a row from column 88; 1: one a row at column 3
    // A row of 0 in stubNumero leaves the number out. Of the three forms only sotavi gives it a
    // position.
    Pos motorista, stubCliente, stubValor, stubNumero;
};

// Builds the 22 masks for a page that is not the last: five on each totals row, then four on each
// of the two carrier rows and on the volumes row. The arrays are only read here, and their order
// must match the columns of the cells they cover.
std::vector<Asterisco> mascaras(const int linhas[5], const int totais[5], const int t2[5], const int c1[4], const int c2[4],
                                const int v[4])
{
    std::vector<Asterisco> m;
    for (int i = 0; i < 5; ++i)
        m.push_back({linhas[0], totais[i], "********"});
    for (int i = 0; i < 5; ++i)
        m.push_back({linhas[1], t2[i], "********"});
    // The second column is that of TIPO_FRETE, which gets one asterisk instead of eight.
    for (int i = 0; i < 4; ++i)
        m.push_back({linhas[2], c1[i], i == 1 ? "*" : "********"});
    // The third column is that of UF_TRANSPORTADORA, hence two asterisks.
    for (int i = 0; i < 4; ++i)
        m.push_back({linhas[3], c2[i], i == 2 ? "**" : "********"});
    for (int i = 0; i < 4; ++i)
        m.push_back({linhas[4], v[i], "********"});
    return m;
}

// The first two entries of col2 are not read: those columns hold the freight cell and the constant
// 0,00, which each form gives separately in frete9 and seguro.
std::vector<Campo> totaisContinua(int l1, int l2, const int col1[5], const int col2[5])
{
    return {fixo(l1, col1[0], "BASE_ICMS", kValor),
            fixo(l1, col1[1], "IMPOSTO_ICMS", kValor),
            fixo(l1, col1[2], "BASE_ICMS_SUBSTITUICAO", kValor),
            fixo(l1, col1[3], "IMPOSTO_ICMS_SUBSTITUICAO", kValor),
            fixo(l1, col1[4], "TOTAL_PRODUTOS", kValor),
            fixo(l2, col2[2], "DESPESAS_ACESSORIAS", kValor),
            fixo(l2, col2[3], "VALOR_TOTAL_IPI", kValor),
            fixo(l2, col2[4], "VALOR_TOTAL", kValor)};
}

// Like campo, but the text is set to the right of its width. Row 0 again leaves the row to the
// caller.
Campo direita(int coluna, const char* nome, const char* mascara, int largura)
{
    return Campo{0, coluna, nome, mascara, largura, Ajuste::Direita, 0, 0};
}

// Holds only the cells that every product row prints. Quantity, weight and tax rate depend on the
// item or the note and are kept apart for imprimeProduto.
std::vector<Campo> produtoContinua(int cod, int desc, int classif, int cst, int um, int unit, int total)
{
    return {campo(cod, "CODIGO_PRODUTO", "#######", 7),
            campo(desc, "DESCRICAO", nullptr, 0, 40),
            campo(classif, "CODIGO_CLASSIFICACAO", nullptr, 0, 5),
            campo(cst, "CODIGO_SITUACAO_TRIBUTARIA"),
            campo(um, "CODIGO_UNIDADE_MEDIDA", nullptr, 0, 3),
            direita(unit, "VALOR_UNITARIO", kValor, 10),
            direita(total, "TOTAL_ITEM", kValor, 10)};
}

// v[0], the column of the volume count, is not read here: that cell is left blank when the count
// is 0, so the forms keep it in volumes.
std::vector<Campo> transporteContinua(int l1, int l2, int l3, const int c1[4], const int c2[4], const int v[5])
{
    return {fixo(l1, c1[0], "RAZAO_SOCIAL_TRANSPORTADORA"),
            fixo(l1, c1[1], "TIPO_FRETE"),
            fixo(l1, c1[2], "PLACA_VEICULO", nullptr, 32),
            fixo(l1, c1[3], "CGC_TRANSPORTADORA"),
            fixo(l2, c2[0], "ENDERECO_TRANSPORTADORA"),
            fixo(l2, c2[1], "CIDADE_TRANSPORTADORA"),
            fixo(l2, c2[2], "UF_TRANSPORTADORA"),
            fixo(l2, c2[3], "INSCRICAO_ESTADUAL_TRANSP"),
            fixo(l3, v[1], "ESPECIE_VOLUMES"),
            fixo(l3, v[2], "MARCA"),
            Campo{l3, v[3], "PESO_BRUTO", "###.00", 10, Ajuste::Direita, 0, 0},
            Campo{l3, v[4], "PESO_LIQUIDO", "###.00", 10, Ajuste::Direita, 0, 0}};
}

// The customer's three rows have the same columns on all these forms apart from the phone and the
// state, which come in as parameters. The operation's description has a row, column and attribute
// of its own.
std::vector<Campo> cabecalhoContinua(int descLinha, int descCol, int descAttr, int l1, int l2, int l3, int fone, int uf)
{
    return {Campo{descLinha, descCol, "DESCRICAO_NATUREZA_OPERACAO", nullptr, 0, Ajuste::Nenhum, 40, descAttr},
            fixo(l1, 3, "NOME_CLIENTE"),
            fixo(l1, 150, "DATA_EMISSAO"),
            fixo(l2, 3, "ENDERECO_CLIENTE"),
            fixo(l2, 90, "BAIRRO_CLIENTE"),
            fixo(l2, 119, "CEP_CLIENTE"),
            fixo(l2, 150, "DATA_SAIDA"),
            fixo(l3, 3, "CIDADE_CLIENTE"),
            fixo(l3, fone, "FONE_CLIENTE"),
            fixo(l3, uf, "UF_CLIENTE"),
            fixo(l3, 150, "HORA_SAIDA")};
}

// The arrays are read once, when the table is built on the first call. This is the only form with
// the MS freight text and the fiscal list prices, so its entry point is also the one that asks for
// the company's state. Moving a cell in the tc1, cc1 or cc2 arrays calls for the same change in
// the mt, mc1 or mc2 arrays, or the masks no longer cover it.
const FormaContinua& formaContinuo()
{
    static const int ml[] = {57, 59, 63, 65, 67}, mt[] = {19, 50, 85, 115, 145}, mc1[] = {2, 99, 107, 133},
                     mc2[] = {2, 96, 126, 133}, mv[] = {5, 23, 128, 151};
    static const int tc1[] = {19, 50, 85, 115, 145}, cc1[] = {3, 99, 107, 133}, cc2[] = {3, 96, 126, 133},
                     cv[] = {11, 23, 55, 125, 149};
    static const FormaContinua f{
        "PRG#7780",
        25,
        27,
        true,
        19,
        cabecalhoContinua(10, 3, 64, 13, 15, 17, 64, 93),
        {3, 102},
        {4, 147},
        {85, 147},
        {10, 55},
        {13, 104},
        {17, 103},
        false,
        20,
        produtoContinua(2, 14, 71, 79, 89, 120, 140),
        direita(61, "QUANTIDADE", "00#.###", 8),
        direita(100, "PESO_LIQUIDO", "#####.00", 10),
        direita(100, "QUANTIDADE", "00#.###", 8),
        campo(153, "ALIQUOTA_ICMS", "#0.0"),
        campo(14, "DESCRICAO", nullptr, 0, 50),
        14,
        false,
        true,
        true,
        mascaras(ml, mt, mt, mc1, mc2, mv),
        totaisContinua(57, 59, tc1, tc1),
        {59, 50},
        {59, 19},
        transporteContinua(63, 65, 67, cc1, cc2, cv),
        {67, 11},
        {70, 23},
        {71, 3},
        {73, 3},
        false,
        71,
        {87, 93, 110, 125, 143},
        true,
        76,
        4,
        {78, 2},
        {85, 40},
        {85, 108},
        {0, 0},
    };
    return f;
}

// Differs in flow as well as in positions: no amount in words, no freight line, titles in two
// columns and 24 band lines a page. Its two totals rows start at columns 18 and 19, hence separate
// arrays for them.
const FormaContinua& formaPelumar()
{
    static const int ml[] = {53, 56, 60, 62, 65}, mt[] = {18, 45, 80, 110, 145}, mt2[] = {19, 45, 80, 110, 145},
                     mc1[] = {2, 92, 98, 133}, mc2[] = {3, 80, 119, 133}, mv[] = {5, 23, 117, 145};
    static const int tc1[] = {18, 45, 80, 110, 145}, tc2[] = {19, 45, 80, 110, 145}, cc1[] = {3, 92, 98, 133},
                     cc2[] = {3, 80, 119, 133}, cv[] = {11, 23, 55, 117, 145};
    static const FormaContinua f{
        "PRG#7780",
        24,
        27,
        false,
        0,
        cabecalhoContinua(9, 2, 128, 13, 16, 19, 66, 95),
        {3, 104},
        {1, 147},
        {81, 147},
        {9, 48},
        {13, 104},
        {19, 103},
        true,
        22,
        produtoContinua(1, 10, 64, 70, 75, 88, 110),
        direita(53, "QUANTIDADE", "00#.###", 8),
        direita(79, "PESO_LIQUIDO", "#####.00", 10),
        direita(79, "QUANTIDADE", "00#.###", 8),
        campo(132, "ALIQUOTA_ICMS", "#0.0"),
        campo(10, "DESCRICAO", nullptr, 0, 50),
        10,
        false,
        false,
        false,
        mascaras(ml, mt, mt2, mc1, mc2, mv),
        totaisContinua(53, 56, tc1, tc2),
        {56, 45},
        {56, 19},
        transporteContinua(60, 62, 65, cc1, cc2, cv),
        {65, 11},
        {67, 23},
        {68, 3},
        {69, 3},
        false,
        70,
        {3, 10, 26, 44, 60},
        false,
        73,
        1,
        {76, 2},
        {84, 2},
        {84, 68},
        {0, 0},
    };
    return f;
}

// Close to the continuous form but with a blank row before the observations, the substitute
// company name passed for the producer line, one NCM code a row, and the note number repeated in
// the stub.
const FormaContinua& formaSotavi()
{
    static const int ml[] = {52, 54, 58, 60, 62}, mt[] = {19, 50, 85, 115, 145}, mc1[] = {2, 99, 107, 133},
                     mc2[] = {3, 96, 126, 133}, mv[] = {5, 23, 125, 149};
    static const int tc1[] = {19, 50, 85, 115, 145}, cc1[] = {3, 99, 107, 133}, cc2[] = {3, 96, 126, 133},
                     cv[] = {11, 23, 55, 125, 149};
    static const FormaContinua f{
        "PRG#7780",
        25,
        26,
        true,
        18,
        cabecalhoContinua(9, 3, 64, 12, 14, 16, 64, 93),
        {2, 102},
        {3, 145},
        {83, 145},
        {9, 55},
        {12, 104},
        {16, 103},
        false,
        18,
        produtoContinua(2, 14, 71, 79, 89, 120, 140),
        direita(61, "QUANTIDADE", "00#.###", 8),
        direita(100, "PESO_LIQUIDO", "#####.00", 10),
        direita(100, "QUANTIDADE", "00#.###", 8),
        campo(153, "ALIQUOTA_ICMS", "#0.0"),
        campo(14, "DESCRICAO", nullptr, 0, 50),
        14,
        true,
        true,
        false,
        mascaras(ml, mt, mt, mc1, mc2, mv),
        totaisContinua(52, 54, tc1, tc1),
        {54, 50},
        {54, 19},
        transporteContinua(58, 60, 62, cc1, cc2, cv),
        {62, 11},
        {65, 3},
        {66, 3},
        {67, 3},
        true,
        68,
        {3, 12, 26, 46, 65},
        false,
        70,
        1,
        {75, 2},
        {84, 40},
        {84, 108},
        {69, 108},
    };
    return f;
}

// Prints one note over as many pages as its band needs. Each line of the band first calls
// novaLinha, which alone decides on page breaks, and then prints on linha. The blocks below the
// band are printed once, when the band has ended, and so land on the last page.
class NotaContinua {
public:
    // Holds references to the context and the form, so it must not outlive the callback that
    // creates it.
    NotaContinua(NotaContexto& c, const FormaContinua& f, const QString& ufEmpresa) : c(c), f(f), ufEmpresa(ufEmpresa) {}
    void imprimeNota();

private:
    void cabecalho();
    // A new line of the band: the row moves down, the page may break.
    void novaLinha();

    NotaContexto& c;
    const FormaContinua& f;
    QString ufEmpresa;
    // Row of the current band line; valid for printing once novaLinha has returned.
    int linha = 0;
    // Lines used on this page, the brought-forward line included.
    int linhasPagina = 0;
    // Running sum of the item totals for the whole note. cabecalho does not reset it, so each
    // carry-forward line shows the sum from the first page on.
    double total = 0;
};

// Prints the heading at the start of the note and after every page break, then puts the row and
// the line count back to the top of the band. Callers that still need the old row must use it
// before this call.
void NotaContinua::cabecalho()
{
    TRDprint& rd = c.rd;
    const QString numero = FormatFloat(QStringLiteral("000000"), c.tela.NumeroNota);
    ImprimeEm(rd, f.marca, QStringLiteral("XX"));
    ImprimeEm(rd, f.numero, numero, 8);
    ImprimeEm(rd, f.numeroStub, numero, 8);
    ImprimeCampos(rd, c.nota, f.cabecalho);
    ImprimeEm(rd, f.operacao, CodigoOperacao(c.nota));
    ImprimeEm(rd, f.numeroFiscal, NumeroFiscalCliente(c.nota));
    ImprimeEm(rd, f.inscricao, InscricaoCliente(c.nota));
    linha = f.linhaItens;
    linhasPagina = 0;
}

void NotaContinua::novaLinha()
{
    ++linha;
    ++linhasPagina;
    if (linhasPagina <= f.limite)
        return;
    // Built before the break, so both pages show the same figure. The line that caused the break
    // is not in it, because callers add their value after printing.
    const QString transporte = Mascara("##,###,##0.00", total);
    c.rd.Imp(linha, 10, QStringLiteral("A TRANSPORTAR....           ") + transporte);
    // Totals, carrier and volumes are printed on the last page only; here their cells are filled
    // with asterisks.
    for (const Asterisco& m : f.mascaras)
        c.rd.Imp(m.linha, m.coluna, QString::fromLatin1(m.texto));
    c.rd.NovaPagina();
    cabecalho();
    ++linha;
    c.rd.Imp(linha, 10, QStringLiteral("DE TRANSPORTE....           ") + transporte);
    // Counts the brought-forward line and the line the caller is about to print. A later page
    // therefore holds one line less of the note than the first.
    linhasPagina = 2;
    ++linha;
}

// The order matters: the titles take the note number before they are read, the heading sets the
// row before the items start, and the freight query is opened before the freight line and the
// totals. The band can change page at any of its lines, so nothing that belongs at the foot is
// printed until it is finished.
void NotaContinua::imprimeNota()
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const TQuery& nota = c.nota;
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");

    // Header, SUFRAMA, the titles take the number.
    cabecalho();
    const bool suframa = SuframaValido(nota);
    c.AtualizaTitulos();

    // Amount in words, with a component of the note's own.
    if (f.extenso) {
        // Lives on the stack, so it is destroyed at the end of this block.
        TExtenso extenso(&tela);
        extenso.SetValue(Valor(nota, "VALOR_TOTAL"));
        tela.TextoExtenso = extenso.Text().toUpper();
        int l = f.linhaExtenso;
        // Uses up the text in slices of 80 characters, without regard to word ends: 170 characters
        // on the continuous form take rows 20, 21 and 22. Trailing blanks alone do not take a row,
        // and the screen's text is used up in the process.
        while (!tela.TextoExtenso.trimmed().isEmpty()) {
            ++l;
            rd.Imp(l, 17, LimpaTextoImpressao(tela.TextoExtenso.left(80)));
            tela.TextoExtenso.remove(0, 80);
        }
    }

    // Titles.
    TQuery& fatura = *tela.Q_Fatura;
    fatura.Close();
    fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(sequencial);
    fatura.Open();
    // Prints the title on which the query stands; only the row and the three columns differ
    // between the two layouts.
    auto titulo = [&](int l, int c1, int c2, int c3) {
        rd.Imp(l, c1, Texto(fatura, "NUMERO_TITULO"));
        rd.Imp(l, c2, Texto(fatura, "DATA_VENCIMENTO"));
        rd.Imp(l, c3, AlinhaDireita(Mascara(kValor, Valor(fatura, "VALOR")), 10));
    };
    if (f.titulosEmColunas) {
        int l = f.linhaTitulos;
        int n = 0;
        // Nine titles at most. The first four take rows 22 to 25 in the left columns; the fifth
        // goes back to row 22 on the right, and the right side runs to row 26, after which l
        // reaches 27 and ends the loop.
        for (fatura.First(); !fatura.Eof() && l < 27; fatura.Next()) {
            if (n == 4)
                l = f.linhaTitulos;
            if (n < 4)
                titulo(l, 22, 34, 50);
            else
                titulo(l, 60, 75, 85);
            ++l;
            ++n;
        }
    } else {
        int l = f.linhaTitulos;
        // The row is raised before printing, so row 24 is the last one used. That is four titles
        // on the continuous form, rows 21 to 24, and six on sotavi, rows 19 to 24.
        for (fatura.First(); !fatura.Eof() && l <= 23; fatura.Next())
            titulo(++l, 107, 130, 149);
    }
    fatura.Close();

    // Items.
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    linha = f.linhaItens;
    linhasPagina = 0;
    static const Campo kTotalTexto = direita(140, "TOTAL_ITEM", kValor, 10);
    static const Campo kDesconto = direita(140, "DESCONTO_SUFRAMA", kValor, 10);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            // Comes first because a page break changes linha; the product must be printed on the
            // row left by this call.
            novaLinha();
            imprimeProduto(rd, itens, linha, f.produto, f.quantidade, f.peso, f.quantidadeFaturada, f.aliquota, suframa);
            // Added after the line is printed, so a break caused by this item carries forward only
            // the items before it.
            total += Valor(itens, "TOTAL_ITEM");
            continue;
        }
        const QString corpoTexto = Texto(itens, "OBSERVACAO_CORPO");
        if (corpoTexto.isEmpty()) {
            novaLinha();
            ImprimeCampos(rd, itens, {&f.descricaoTexto, 1}, linha);
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&kTotalTexto, 1}, linha);
            // Added whatever its sign, although the cell is printed only for a total above 0.
            total += Valor(itens, "TOTAL_ITEM");
            continue;
        }
        // Each piece asks for its own line, so a long text can continue on the next page.
        for (const QString& parte : LinhasTextoCorpo(corpoTexto)) {
            novaLinha();
            rd.Imp(linha, 11, parte);
        }
        // Goes on the row of the last piece, after any page break that piece caused.
        if (Valor(itens, "DESCONTO_SUFRAMA") != 0)
            ImprimeCampos(rd, itens, {&kDesconto, 1}, linha);
    }

    // Observations, 143 characters a line, no limit.
    if (f.linhaAntesObservacoes)
        ++linha;
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next()) {
        QString resto = JuntaLinhas(Texto(*tela.Q_Observacao, "OBSERVACAO"));
        // Cuts slices of 143 characters and stops when only blanks are left. An empty observation
        // takes no line, and a long one may run over several pages.
        while (!resto.trimmed().isEmpty()) {
            novaLinha();
            rd.Imp(linha, f.colunaObservacao, resto.left(143));
            resto.remove(0, 143);
        }
    }

    // Freight line; parameters and freight.
    AbreParametrosFrete(tela, sequencial);
    if (f.frete && Valor(nota, "FRETE") > 0) {
        // The freight line is part of the band too, so it can start a new page like an item.
        novaLinha();
        const double frete = Valor(nota, "FRETE");
        // The state is filled only by the continuous form's entry point. There, company state MS
        // replaces the usual sentence with base, tax and rate.
        if (f.freteMs && ufEmpresa == QLatin1String("MS")) {
            // Without a freight row the rate is 0 and the tax prints as zero.
            const double aliquota = tela.Q_Frete->IsEmpty() ? 0 : Valor(*tela.Q_Frete, "ALIQUOTA_ICMS");
            rd.Imp(linha, 11, QStringLiteral("Base Cálculo FRETE:"));
            rd.Imp(linha, 30, AlinhaDireita(Mascara("#,###,##0.00", frete), 9));
            rd.Imp(linha, 42, QStringLiteral("Valor ICMS Frete:"));
            // The rate is a percentage: freight of 500 at 12 gives a tax of 60.
            rd.Imp(linha, 58, AlinhaDireita(Mascara("##,##0.00", frete * aliquota / 100), 9));
            rd.Imp(linha, 67, QStringLiteral(" Aliq:"));
            rd.Imp(linha, 74, Mascara("##0.00", aliquota));
        } else {
            rd.Imp(linha, 11,
                   QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                       Mascara("#,###,##0.00", frete));
        }
    }

    // Totals, carrier, volumes and order (last page).
    ImprimeCampos(rd, nota, f.totais);
    // Printed after the last band line, so these cells fall on a page that has no masks.
    ImprimeEm(rd, f.seguro, QStringLiteral("0,00"));
    ImprimeEm(rd, f.frete9, TextoFrete(tela, nota));
    ImprimeCampos(rd, nota, f.transporte);
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        ImprimeEm(rd, f.volumes, Texto(nota, "QUANTIDADE_VOLUMES"));
    ImprimeEm(rd, f.pedido, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));

    // Producer line.
    const QString produtor = LinhaProdutor(tela, f.produtor9);
    if (!produtor.isEmpty())
        ImprimeEm(rd, f.produtor, produtor);

    // SUFRAMA line, or the tax summary and (continuous) the fiscal list prices.
    if (suframa) {
        // Exempt notes print only this line, and only with a registration text; the tax summary
        // belongs to notes that are not exempt and whose customer has a state.
        if (!Texto(nota, "SUFRAMA").isEmpty())
            ImprimeEm(rd, f.suframa, QStringLiteral("CADASTRO SUFRAMA Nº ") + Texto(nota, "SUFRAMA"));
    } else if (!Texto(nota, "UF_CLIENTE").isEmpty()) {
        ResumoFiscal(c, f.linhaResumo, f.colunasResumo, 22);
        // The positions are given here and not in the form table, because only the continuous form
        // has this block.
        if (f.pauta)
            PautaFiscal(c, Pauta{73, 77, 73, 3, 11, 24, {72, 3}}, QString::fromLatin1(f.nome));
    }

    // NCM codes, all of them as far as the page reaches.
    const QStringList ncm = ClassificacoesNcm(ItensNcm::Saida, sequencial, "/*" + QString::fromLatin1(f.nome) + "*/");
    for (int i = 0; i < ncm.size(); ++i) {
        // With four a row, the sixth code, index 5, goes on row 76 + 1 and column 88 + 16, that is
        // 77 and 104. The other forms put each code on a row of its own at column 3.
        const int l = f.linhaNcm + (f.colunasNcm == 4 ? i / 4 : i);
        if (l > rd.TamanhoQteLinhas)
            break;
        rd.Imp(l, f.colunasNcm == 4 ? 88 + 16 * (i % 4) : 3, ncm[i]);
    }

    // Driver and receipt stub.
    const QString motorista = LinhaMotorista(Valor(nota, "SEQUENCIAL_ROMANEIO"), QString::fromLatin1(f.nome));
    // A note without a driver leaves the line out; otherwise the cut of 80 characters includes the
    // label.
    if (!motorista.isEmpty())
        ImprimeEm(rd, f.motorista, motorista.left(80));
    ImprimeEm(rd, f.stubCliente, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(60));
    ImprimeEm(rd, f.stubValor, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    if (f.stubNumero.linha)
        ImprimeEm(rd, f.stubNumero, FormatFloat(QStringLiteral("000000"), tela.NumeroNota));
}

// Creates a new NotaContinua for each note, which is what sets the running total and the line
// count back to 0 between notes.
void executaContinua(TF_Nota_Faturada** referencia, const FormaContinua& f, const QString& ufEmpresa)
{
    CicloPadrao(referencia, Pagina{88, 165, Oito, S20cpp, true},
                [&](NotaContexto& c) { NotaContinua(c, f, ufEmpresa).imprimeNota(); });
}

}  // namespace

}  // namespace tavro::printing::outbound::orvelo

// Target of the hand-over for company 4. It goes straight to its form and must not call
// EntregaPorEmpresa, which would hand the run back to it.
void impressao_nota_saida_orvelo_taquemo(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    executa(tela, formaTaquemo());
}

// The same for company 5.
void impressao_nota_saida_orvelo_brenoca(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    executa(tela, formaBrenoca());
}

void impressao_nota_saida_orvelo(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    // Nothing may be printed before this call: for companies 4 and 5 it does not return.
    EntregaPorEmpresa(tela);
    executa(tela, formaOrvelo());
}

void impressao_nota_saida_orvelo_continuo(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    QString uf;
    // Passes uf so that the company's state comes back with the hand-over check; the MS freight
    // text depends on it.
    EntregaPorEmpresa(tela, &uf);
    executaContinua(tela, formaContinuo(), uf);
}

void impressao_nota_saida_pelumar(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    EntregaPorEmpresa(tela);
    // The state is left empty, since this form prints no freight line that could use it.
    executaContinua(tela, formaPelumar(), QString());
}

void impressao_nota_saida_orvelo_sotavi(TF_Nota_Faturada** tela)
{
    using namespace tavro::printing::outbound::orvelo;
    EntregaPorEmpresa(tela);
    // The state is left empty here too: the form has the freight line, but only with the plain
    // sentence.
    executaContinua(tela, formaSotavi(), QString());
}
