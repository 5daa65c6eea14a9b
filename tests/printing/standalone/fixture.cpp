/*
 * Builds the database rows that the standalone note tests print from, and reads back what a run
 * recorded. The constructor inserts the customers, carrier, order category and title kind shared
 * by the tests, then creates the form. A test adds companies and notes, then selects note keys
 * before it runs a layout. Notes are first described in memory as a Nota and become rows in
 * nota(). Keys of items and titles are computed from the note's key, so later queries can find
 * them without a lookup.
 */
#include "fixture.h"

namespace standalone_test {

// Item i is worth 10 * i, so the first n items add up to 5 * n * (n + 1): three items give 10 + 20
// + 30 = 60. The carry-over tests compute their expected running totals from this.
Nota NotaDe(double sequencial, int itens)
{
    Nota n(sequencial);
    for (int i = 1; i <= itens; ++i)
        n.itens.push_back({QStringLiteral("ITEM %1").arg(i), 10.0 * i});
    return n;
}

// Services follow the products in one list and differ by the type S. Their totals run 1, 2, 3, so
// two products and two services add up to 30 + 3 = 33.
Nota NotaComServicos(double sequencial, int produtos, int servicos)
{
    Nota n = NotaDe(sequencial, produtos);
    for (int i = 1; i <= servicos; ++i)
        n.itens.push_back({QStringLiteral("SERVICO %1").arg(i), 1.0 * i, QStringLiteral("S")});
    n.numero = 4321;
    return n;
}

// Looks at the first page only, and compares just as many cells as the text is long, so whatever
// is printed after it goes unchecked. A mismatch does not stop the loop.
void ConfereTextos(const tavro::report::ReportDocument& d, const std::vector<TextoEm>& textos)
{
    for (const TextoEm& c : textos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(cells(d, 0, c.linha, c.coluna, t.size()), t) << "line " << c.linha << ", column " << c.coluna;
    }
}

StandaloneFixture::StandaloneFixture()
{
    exec(
        "INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, sequencial_categoria_pedido) "
        "VALUES (1, 'VENDA MANUAL', 11)");
    exec("INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, descricao) VALUES (1, 'DUPLICATA')");
    // Both entities carry code 77 and the same details; customer 2 differs from customer 1 in its
    // person type, E instead of J.
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, rg_inscricao, cep, endereco, "
        "numero, bairro, cidade, uf, fone) VALUES (1, 77, 'CLIENTE UM LTDA', '12.345.678/0001-95', '123456789', "
        "'88000-000', 'RUA A', '10', 'CENTRO', 'BRUSQUE', 'SC', '4733330000'), "
        "(2, 77, 'CLIENTE UM LTDA', '12.345.678/0001-95', '123456789', '88000-000', 'RUA A', '10', 'CENTRO', "
        "'BRUSQUE', 'SC', '4733330000')");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, tipo_pessoa, cgc, uf, id_entidade) "
        "VALUES (1, 'CLIENTE UM', 'J', '12345678000195', 'SC', 1)");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, tipo_pessoa, cgc, uf, id_entidade) "
        "VALUES (2, 'CLIENTE EXTERIOR', 'E', '12345678000195', 'SC', 2)");
    exec(
        "INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, cgc, endereco, numero, cidade, uf, "
        "inscricao_estadual) VALUES (1, 'TRANSPORTES SUL', '11222333000144', 'RODOVIA', '1', 'BALNEARIO CAMBORIU DO SUL', 'SC', '999')");
    tela = std::make_unique<TF_Nota_Avulsa>();
}

StandaloneFixture::~StandaloneFixture()
{
    // The form goes first, while the fixture's other members and its base are still alive.
    tela.reset();
}

// Every %1 takes the code, so company 2 gets the sif 22. Without a sequence row the numbering
// forms refuse the company.
void StandaloneFixture::empresa(double codigo, double ultimoNumero, bool comSequencia)
{
    exec(QString("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (%1, 'EMPRESA %1', 'SC', '%1%1')")
             .arg(codigo));
    // Fixed format keeps all the digits; the default for a double would write 1999999 as 2e+06.
    if (comSequencia)
        exec(QString("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (%1, %2)")
                 .arg(codigo)
                 .arg(QString::number(ultimoNumero, 'f', 0)));
}

void StandaloneFixture::nota(const Nota& n)
{
    // The item sum fills both the ICMS base and the product total, and freight is added only to
    // the note's total: 1234.56 with freight 25 gives 1259.56.
    double total = 0;
    for (const Item& i : n.itens)
        total += i.total;
    // Empty observations are stored as NULL, as is a number of 0, which stands for a note not yet
    // numbered.
    auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : "'" + t + "'"; };
    exec(QString("INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, "
                 "codigo_cliente, origem, sequencial_categoria_pedido, codigo_natureza_operacao, "
                 "descricao_natureza_operacao, data_emissao, data_saida, tipo_frete, codigo_transportadora, placa_veiculo, "
                 "quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, base_icms, imposto_icms, "
                 "base_icms_substituicao, imposto_icms_substituicao, total_produtos, valor_total, frete, "
                 "despesas_acessorias, valor_total_ipi, observacoes_corpo, observacoes_adicionais) VALUES (%1, %2, '%3', "
                 "%4, %5, '%6', 11, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', "
                 "'%7', %8, 'ABC1234', 3, 'CAIXAS', 120, 100, %9, 12, 7, 8, %9, %10, %11, 0, 0, %12, %13)")
             .arg(n.sequencial)
             .arg(n.numero ? QString::number(n.numero, 'f', 0) : QStringLiteral("NULL"))
             .arg(n.situacao)
             .arg(n.empresa)
             .arg(n.tipoPessoa == "E" ? 2 : 1)
             .arg(n.origem)
             .arg(n.tipoFrete)
             .arg(n.transportadora ? QStringLiteral("1") : QStringLiteral("NULL"))
             .arg(QString::number(total, 'f', 2))
             .arg(QString::number(total + n.frete, 'f', 2))
             .arg(QString::number(n.frete, 'f', 2))
             .arg(texto(n.observacoesCorpo))
             .arg(texto(n.observacoesAdicionais)));
    // The second item of note 10 gets id 10002 and product code 102. Product codes restart at 101
    // in each note, while ids stay distinct below 1000 items a note.
    int k = 0;
    for (const Item& i : n.itens) {
        ++k;
        exec(QString(
                 "INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, "
                 "codigo_produto, descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, "
                 "codigo_situacao_tributaria, tipo, irrf) VALUES (%1, %2, %3, %4, '%5', 'KG', 2, 10, 5, %6, 12, '000', '%7', %8)")
                 .arg(n.sequencial * 1000 + k)
                 .arg(n.sequencial)
                 .arg(k)
                 .arg(100 + k)
                 .arg(i.descricao)
                 .arg(QString::number(i.total, 'f', 2))
                 .arg(i.tipo)
                 .arg(i.irrf));
    }
    int t = 0;
    for (const QString& numero : n.titulos) {
        ++t;
        // Titles of note 10 get keys from 1001 on, and titulos() reads 1000 to 1099, so a note can
        // have at most 99. Due dates are 30 days apart, the first on 2027-01-31.
        const double titulo = n.sequencial * 100 + t;
        exec(QString("INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor, "
                     "sequencial_especie_titulo) VALUES (%1, '%2', DATE '2027-01-01' + %3, 100, 1)")
                 .arg(titulo)
                 .arg(numero)
                 .arg(30 * t));
        exec(QString("INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido, "
                     "sequencial_nota_saida) VALUES (%1, %2, %2)")
                 .arg(titulo)
                 .arg(n.sequencial));
    }
}

// Replaces the selection under key 0, so notes chosen earlier in the same test are not printed
// again.
void StandaloneFixture::seleciona(const QList<double>& keys)
{
    exec("DELETE FROM tavro.clausula_in WHERE chave = 0");
    for (double k : keys)
        exec(QString("INSERT INTO tavro.clausula_in (numero, chave) VALUES (%1, 0)").arg(k));
}

// Rows that point to a note or a title go before it. Companies, their last numbers and the
// selection stay.
void StandaloneFixture::apagaNotas()
{
    exec("DELETE FROM tavro_mat.item_nota_servico");
    exec("DELETE FROM tavro_fin.relacionamento_titulo_receber");
    exec("DELETE FROM tavro_fin.titulo_receber");
    exec("DELETE FROM tavro_mat.nota_saida");
}

void StandaloneFixture::controlaFormulario(int valor)
{
    exec(QString("UPDATE tavro.config_tavro SET controla_formulario = %1").arg(valor));
}

// Product 101 is the code nota() gives a note's first item, and category 11 and situation 000 are
// also what it writes, so the text applies to that item. The first three inserts tolerate existing
// rows; the last one adds a row on each call.
void StandaloneFixture::observacaoIcms(const QString& texto, int regime)
{
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1) "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = EXCLUDED.codigo_regiao_uf");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms) VALUES (1) ON CONFLICT DO NOTHING");
    exec(
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, sequencial_grupo_icms) VALUES (1, 101, 1) "
        "ON CONFLICT DO NOTHING");
    exec(QString("INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, "
                 "codigo_situacao_tributaria, observacao, regime_ricms_decreto_49113) VALUES (1, 11, 1, '000', '%1', %2)")
             .arg(texto)
             .arg(regime));
}

// Ordering by key returns the titles in the order they were listed in the Nota, whatever their
// numbers have become, as in 101-1,101.
QString StandaloneFixture::titulos(double sequencial)
{
    return scalar(
               QString("SELECT string_agg(numero_titulo, ',' ORDER BY sequencial_titulo_receber) FROM tavro_fin.titulo_receber "
                       "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                   .arg(sequencial * 100)
                   .arg(sequencial * 100 + 99))
        .toString();
}

}  // namespace standalone_test
