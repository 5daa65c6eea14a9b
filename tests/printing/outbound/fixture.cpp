/*
 * Builds the rows that the outbound printing tests work on, runs layouts over them and reads back
 * what was stored or printed. The constructor seeds the customers, carrier and order category that
 * nota() refers to by fixed codes. Tests add companies and notes, then select notes with
 * seleciona(), which also opens them on the screen that referencia points to. Reports gather in
 * output.reports, which the imprime helpers clear before a run. Two helpers play another
 * workstation that locks the numbering table and numbers a note itself.
 */
#include "fixture.h"

#include <QSqlError>

#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <thread>

namespace outbound_test {

// Product codes run from 11 and descriptions end in the index from 0. The total is per item, so 3
// products at 50 make a note of 150.
Nota NotaDeProdutos(double sequencial, int produtos, double total, const QString& descricao)
{
    Nota n(sequencial);
    for (int i = 0; i < produtos; ++i) {
        Item item{double(11 + i), QString("%1 %2").arg(descricao).arg(i)};
        item.total = total;
        n.itens.push_back(item);
    }
    return n;
}

// Codes matter here: nota() uses customer 2, of type E, for notes to such a person and customer 1
// for the others, and always category 1 and carrier 1.
OutboundFixture::OutboundFixture(bool comoBalconista) : Fixture(comoBalconista)
{
    exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie, valida_suframa) VALUES (1, 'U', 'NF', 1)");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa, cgc, inscricao_estadual, endereco, "
        "bairro, cep, cidade, uf, fone) VALUES (1, 'CLIENTE UM', 'CLIENTE UM LTDA', 'J', '12345678000195', '123.456.789', "
        "'RUA A, 10', 'CENTRO', '88000-000', 'BRUSQUE', 'SC', '4733330000')");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, tipo_pessoa, cgc, cidade, uf) "
        "VALUES (2, 'PRODUTOR DOIS', 'E', '12345678901', 'BRUSQUE', 'SC')");
    exec(
        "INSERT INTO tavro_ven.transportadora (codigo_transportadora, razao_social, tipo_pessoa, cgc, endereco, cidade, uf, "
        "inscricao_estadual) VALUES (1, 'TRANSPORTES SUL', 'J', '11222333000144', 'RODOVIA 1', 'ITAJAI', 'SC', '999')");
    // Layouts take a pointer to a pointer, hence the plain referencia beside the owning tela; it
    // is valid only while tela lives.
    tela = std::make_unique<TF_Nota_Faturada>();
    referencia = tela.get();
}

OutboundFixture::~OutboundFixture()
{
    // Destroys the screen while the rest of the fixture, the database included, still exists.
    tela.reset();
}

// With ultimoNumero 100 the next number in the sequence is 101. Passing false for comSequencia
// leaves the company without a row in the sequence table.
void OutboundFixture::empresa(double codigo, double ultimoNumero, bool comSequencia)
{
    exec(QString("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, sif) VALUES (%1, 'EMPRESA %1', 'SC', '%1%1')")
             .arg(codigo));
    exec(QString("INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_frete_nota) VALUES (%1, 1)").arg(codigo));
    if (comSequencia)
        exec(QString("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (%1, %2)")
                 .arg(codigo)
                 .arg(QString::number(ultimoNumero, 'f', 0)));
}

// Writes a note together with its order, items, receivable titles and current account row. The
// company must be created separately with empresa().
void OutboundFixture::nota(const Nota& n)
{
    // Zero means no order was given, and the note's own key is used for it.
    const double pedido = n.pedido ? n.pedido : n.sequencial;
    const QString romaneio = n.romaneio ? QString::number(n.romaneio) : QStringLiteral("NULL");
    // Several notes may share one romaneio, so a row that already exists is left alone.
    if (n.romaneio)
        exec(QString("INSERT INTO tavro_ven.romaneio (sequencial_romaneio) VALUES (%1) ON CONFLICT DO NOTHING").arg(n.romaneio));
    // The order number differs from its key: order 10 gets number 7010, so a test can tell which
    // of the two was printed.
    exec(QString("INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, "
                 "categoria_pedido_nota, sequencial_romaneio) VALUES (%1, %2, %3, %4, 1, %5)")
             .arg(pedido)
             .arg(pedido + 7000)
             .arg(n.empresa)
             .arg(n.tipoPessoa == "E" ? 2 : 1)
             .arg(romaneio));
    double totalProdutos = 0;
    for (const Item& i : n.itens)
        totalProdutos += i.total;
    // The amounts follow from the items: with items of 300 and freight of 20, the ICMS base and
    // product total are 300.00, the ICMS is 36.00 at a fixed 12% and the note total is 320.00. The
    // item's own rate plays no part in this. A number of 0 is stored as NULL, a note not yet
    // numbered.
    exec(QString("INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, "
                 "sequencial_pedido, codigo_cliente, codigo_natureza_operacao, descricao_natureza_operacao, data_emissao, "
                 "data_saida, tipo_frete, codigo_transportadora, placa_veiculo, quantidade_volumes, especie_volumes, marca, "
                 "peso_bruto, peso_liquido, base_icms, imposto_icms, total_produtos, valor_total, frete, "
                 "despesas_acessorias, valor_total_ipi, observacoes_corpo, sequencial_romaneio) VALUES (%1, %2, '%3', %4, %5, "
                 "%6, '5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', DATE '2026-12-15', DATE '2026-12-16', 'C', 1, "
                 "'ABC1234', 3, 'CAIXAS', 'BRQ', 120, 100, %7, %8, %7, %9, %10, 0, 0, %11, %12)")
             .arg(n.sequencial)
             .arg(n.numero ? QString::number(n.numero, 'f', 0) : QStringLiteral("NULL"))
             .arg(n.situacao)
             .arg(n.empresa)
             .arg(pedido)
             .arg(n.tipoPessoa == "E" ? 2 : 1)
             .arg(QString::number(totalProdutos, 'f', 2))
             .arg(QString::number(totalProdutos * 0.12, 'f', 2))
             .arg(QString::number(totalProdutos + n.frete, 'f', 2))
             .arg(QString::number(n.frete, 'f', 2))
             .arg(n.observacoesCorpo.isEmpty() ? QStringLiteral("NULL") : "'" + n.observacoesCorpo + "'")
             .arg(romaneio));
    int k = 0;
    for (const Item& i : n.itens) {
        ++k;
        // Note 10 gets product keys 1001, 1002 and so on. More than 99 items would run into the
        // keys of note 11.
        const double produto = n.sequencial * 100 + k;
        // The ICMS group takes the note's key as its code, which is how observacaoGrupo() can
        // later give a single note's products a remark.
        exec(QString("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_grupo_icms, "
                     "codigo_unidade_medida) VALUES (%1, %2, '%3', %4, 'KG') ON CONFLICT DO NOTHING")
                 .arg(produto)
                 .arg(i.codigo)
                 .arg(i.descricao)
                 .arg(n.sequencial));
        // The item reuses the product's key as its own id.
        exec(QString("INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, "
                     "sequencial_produto, quantidade, peso_liquido, valor_unitario, valor_total, aliquota_icms, "
                     "codigo_situacao_tributaria, codigo_unidade_medida) VALUES (%1, %2, %1, %3, %4, %5, %6, %7, '000', 'KG')")
                 .arg(produto)
                 .arg(n.sequencial)
                 .arg(i.quantidade)
                 .arg(i.peso)
                 .arg(QString::number(i.unitario, 'f', 4))
                 .arg(QString::number(i.total, 'f', 2))
                 .arg(i.aliquota));
    }
    int t = 0;
    for (const auto& [numero, valor] : n.titulos) {
        ++t;
        // Same numbering as the products, in another table; titulos() relies on this range to find
        // a note's titles.
        const double titulo = n.sequencial * 100 + t;
        // Due dates advance one day per title from 15 January 2027, so the first falls due on the
        // 16th and the second on the 17th.
        exec(QString("INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor) "
                     "VALUES (%1, '%2', DATE '2027-01-15' + %3, %4)")
                 .arg(titulo)
                 .arg(numero)
                 .arg(t)
                 .arg(valor));
        // Titles are tied to the order, not to the note.
        exec(QString("INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) "
                     "VALUES (%1, %2)")
                 .arg(titulo)
                 .arg(pedido));
    }
    exec(QString("INSERT INTO tavro_ven.conta_corrente_entidade (id_conta_corrente, sequencial_nota_saida, documento) "
                 "VALUES (%1, %1, 'PED')")
             .arg(n.sequencial));
}

void OutboundFixture::observacaoGrupo(double sequencialNota, const QString& texto)
{
    // The group code is the note's key, matching the one nota() writes on the products.
    exec(QString("INSERT INTO tavro_fis.grupo_icms (codigo_grupo_icms, observacao) VALUES (%1, '%2')")
             .arg(sequencialNota)
             .arg(texto));
}

void OutboundFixture::suframa(const char* validade)
{
    // There is no WHERE, so all customers get the same registration and expiry date; a null
    // validade clears both.
    exec(validade ? QString("UPDATE tavro_fin.cliente SET suframa = '123', data_validade_suframa = DATE '%1'").arg(validade)
                  : QString("UPDATE tavro_fin.cliente SET suframa = NULL, data_validade_suframa = NULL"));
}

void OutboundFixture::seleciona(const QList<double>& keys, int chave)
{
    // Only the rows of this key are replaced, so selections under other keys stay in place side by
    // side.
    exec(QString("DELETE FROM tavro.clausula_in WHERE chave = %1").arg(chave));
    for (double k : keys)
        exec(QString("INSERT INTO tavro.clausula_in (numero, chave) VALUES (%1, %2)").arg(k).arg(chave));
    // The screen is opened on the same keys, whichever chave the selection was stored under.
    tela->AbreNotas(keys);
}

// Joins state, number, series and whether the order has a print date, as in "I/101/U/data". A
// missing series shows as "-", but a missing number makes the whole SQL concatenation NULL, and
// the result is then empty.
QString OutboundFixture::registro(double sequencial)
{
    return scalar(QString("SELECT n.situacao || '/' || n.nota_saida || '/' || COALESCE(n.serie, '-') || '/' || "
                          "CASE WHEN p.data_impressao_nota IS NULL THEN '-' ELSE 'data' END "
                          "FROM tavro_mat.nota_saida n JOIN tavro_ven.pedido p USING (sequencial_pedido) "
                          "WHERE n.sequencial_nota_saida = %1")
                      .arg(sequencial))
        .toString();
}

void OutboundFixture::notaComTitulos(double sequencial)
{
    Nota n(sequencial);
    n.itens = {{11, "PICANHA"}};
    n.titulos = {{"X-01", 100}, {"X-02", 200}};
    nota(n);
}

// Counts only the reports that were not previews.
int OutboundFixture::printed() const
{
    int n = 0;
    for (const Captured& c : output.reports)
        n += c.previewed ? 0 : 1;
    return n;
}

QString OutboundFixture::titulos(double sequencial)
{
    // The bounds cover the keys nota() gives out: 1000 to 1099 for note 10.
    return scalar(QString("SELECT string_agg(numero_titulo, ',' ORDER BY numero_titulo) FROM tavro_fin.titulo_receber "
                          "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                      .arg(sequencial * 100)
                      .arg(sequencial * 100 + 99))
        .toString();
}

// Numbers a note from a second connection, as another workstation would, and returns the number
// used. When the lock cannot be had within a second it returns 0 and fills erro, which must not be
// null.
double OutboundFixture::outraSessaoNumera(double empresaCodigo, double sequencialNota, QString* erro)
{
    QSqlDatabase b = balconista ? fresh.openClerk(QStringLiteral("outra")) : fresh.open(QStringLiteral("outra"));
    QSqlQuery q(b);
    q.exec("BEGIN");
    // SET LOCAL lasts only until the transaction ends, so it has to come after BEGIN. Without the
    // timeout a lock held by the test's own session would block this call for good, since both run
    // in one thread.
    q.exec("SET LOCAL lock_timeout = '1s'");
    // The error text is taken before the ROLLBACK, because running another statement on q replaces
    // it.
    if (!q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE")) {
        *erro = q.lastError().text();
        q.exec("ROLLBACK");
        return 0;
    }
    q.exec(QString("SELECT max(sequencia_nota) + 1 FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = %1")
               .arg(empresaCodigo));
    // max() returns a row even for a company without a sequence; its NULL then reads as 0.
    const double numero = q.next() ? q.value(0).toDouble() : 0;
    q.exec(QString("UPDATE tavro_mat.nota_saida SET situacao = 'I', nota_saida = %1 WHERE sequencial_nota_saida = %2")
               .arg(numero)
               .arg(sequencialNota));
    // The note and the sequence change in one transaction, so the other session sees both or
    // neither once the lock is released.
    q.exec(QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = %2")
               .arg(numero)
               .arg(empresaCodigo));
    q.exec("COMMIT");
    return numero;
}

// For layouts that put all the selected notes in one report: a single setup is expected however
// many keys there are. The returned reference points into output.reports and is lost when that
// list is next cleared.
const tavro::report::ReportDocument& OutboundFixture::imprimeRelatorio(void (*layout)(TF_Nota_Faturada**),
                                                                       const QList<double>& keys)
{
    seleciona(keys);
    expectSetup();
    output.reports.clear();
    layout(&referencia);
    EXPECT_EQ(output.reports.size(), 1u);
    return output.reports.at(0).document;
}

// For layouts that ask for a setup per note: three keys queue three setups, all accepted, as
// previews when previa is set.
void OutboundFixture::imprimeNotas(void (*layout)(TF_Nota_Faturada**), const QList<double>& keys, bool previa)
{
    seleciona(keys);
    output.reports.clear();
    for (int i = 0; i < keys.size(); ++i)
        expectSetup(true, previa);
    layout(&referencia);
    EXPECT_TRUE(dialogs.verify());
}

// Runs durante while another connection holds the numbering lock, then lets that connection number
// the note and commit. Code in durante that needs the lock has to wait, and afterwards finds the
// note numbered and the sequence advanced. The sequence updated is that of company 1.
void OutboundFixture::outraEstacaoComBloqueio(double nota, double numeroOutra, const std::function<void()>& durante)
{
    std::atomic<bool> bloqueado{false};
    std::thread estacao([&] {
        // The thread uses libpq directly because a Qt database connection may only be used in the
        // thread that created it.
        PGconn* c = PQconnectdb(fresh.connInfo().toUtf8().constData());
        auto executa = [&](const QString& sql) { PQclear(PQexec(c, sql.toUtf8().constData())); };
        executa("BEGIN");
        executa("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE");
        // Set only once the LOCK command has returned, so durante cannot start before the table is
        // held.
        bloqueado = true;
        // Keeps the lock long enough for durante to run into it; the updates come after the pause,
        // so until the commit the note still looks unnumbered to others.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        executa(QString("UPDATE tavro_mat.nota_saida SET situacao = 'I', nota_saida = %1 WHERE sequencial_nota_saida = %2")
                    .arg(numeroOutra)
                    .arg(nota));
        executa(
            QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1").arg(numeroOutra));
        executa("COMMIT");
        PQfinish(c);
    });
    while (!bloqueado)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    try {
        durante();
    } catch (const std::exception& e) {
        // The exception becomes a test failure here so that join() is still reached; destroying a
        // thread that was not joined ends the whole program.
        ADD_FAILURE() << e.what();
    }
    estacao.join();
}

QString OutboundFixture::line(const tavro::report::ReportDocument& d, int page, int row)
{
    return printing_test::line(d, page, row);
}

QString OutboundFixture::cells(const tavro::report::ReportDocument& d, int page, int row, int column, int length)
{
    return printing_test::cells(d, page, row, column, length);
}

// Finds text by the exact line and column where it was placed, not by the cells it covers. If
// several placements share the spot the last one wins. With none, the text is empty and attributes
// is left untouched, so the caller should initialise it.
QString OutboundFixture::placed(const tavro::report::ReportDocument& d, int page, int row, int column, int* attributes)
{
    QString texto;
    for (const auto& p : d.pages.at(page).placements) {
        if (p.line == row && p.column == column) {
            texto = p.text;
            if (attributes)
                *attributes = p.attributes;
        }
    }
    return texto;
}

}  // namespace outbound_test
