/*
 * Fills a test database with the rows a return note is printed from, opens the returns screen on
 * chosen keys and reads back what printing recorded. The constructor adds the shared master rows
 * to the base fixture's and then creates the screen; devolucao() writes one return with keys
 * derived from its id, and selecionaDevolucoes() comes after it to open the screen on those keys.
 * duasEstacoes() leaves that screen aside and runs two host processes on the same database, with a
 * trigger and an advisory lock to make them overlap.
 */
#include "returns_fixture.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace returns_test {

ReturnsFixture::ReturnsFixture(bool comoBalconista) : OutboundFixture(comoBalconista)
{
    // Entity n gets code 100 + n, which is the code the forms print: client 1 shows as 101 -
    // CLIENTE UM LTDA.
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, uf) VALUES "
        "(1, 101, 'CLIENTE UM LTDA', '12.345.678/0001-95', 'SC'), (2, 102, 'PRODUTOR DOIS', '123.456.789-01', 'SC'), "
        "(3, 103, 'IMPORTADORA TRES', 'EXTERIOR-0003', 'EX')");
    // Ties the clients already there to the entities above by equal numbers. It runs before client
    // 3 is inserted, which names its entity itself.
    exec("UPDATE tavro_fin.cliente SET id_entidade = codigo_cliente, numero = '10'");
    exec("UPDATE tavro_fin.cliente SET tipo_pessoa = 'F' WHERE codigo_cliente = 2");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, nome, tipo_pessoa, cgc, inscricao_estadual, endereco, cidade, uf, cep, "
        "id_entidade) VALUES (3, 'IMPORTADORA TRES', 'J', '99888777000166', '555', 'AV MAR', 'MONTEVIDEU', 'EX', '11000', 3)");
    exec("UPDATE tavro_ven.transportadora SET sequencial_transportadora = 1, numero = '55', placa_veiculo = 'ABC1234'");
    // The states may exist already, hence the upsert. The destino values 1 and 9 of the ICMS items
    // below repeat these region codes.
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1), ('EX', 9) "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = EXCLUDED.codigo_regiao_uf");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms) VALUES (1)");
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido, "
        "codigo_situacao_tributaria, aliquota) VALUES (1, 1, 1, '000', 12), (1, 9, 1, '041', 0)");
    exec("INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES ('1202', 'DEVOLUCAO DE VENDA')");
    devolucoes = std::make_unique<TF_Devolucao_Nota_Saida>();
}

ReturnsFixture::~ReturnsFixture()
{
    // Frees the screen while the base fixture still stands, as the base destructor runs after this
    // body.
    devolucoes.reset();
}

// Return 1 has notes 11, 12 and so on, and note 12 has items 1201, 1202 and so on. More than ten
// notes or a hundred items would run into the keys of the next return or note. An item's key is
// also its product's key, so two items with the same codigo still get a product each.
void ReturnsFixture::devolucao(const Devolucao& d)
{
    // An empty text is stored as NULL, not as an empty string.
    const auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : "'" + t + "'"; };
    double total = 0;
    int k = 0;
    for (const auto& itens : d.notas) {
        ++k;
        const double nota = d.id * 10 + k;
        // The number is the key plus 7000 and the date moves on a day per note: the first note of
        // return 1 is 7011 of 2026-11-01.
        exec(QString("INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, "
                     "codigo_cliente, data_emissao, sequencial_categoria_pedido) VALUES (%1, %2, 'I', %3, %4, "
                     "DATE '2026-10-31' + %5, 1)")
                 .arg(nota)
                 .arg(nota + 7000)
                 .arg(d.empresa)
                 .arg(d.cliente)
                 .arg(k));
        // Without a column list the values must follow the table's column order; the note's key
        // fills the first and the third.
        exec(QString("INSERT INTO tavro_ven.devolucao_cliente_nota VALUES (%1, %2, %1)").arg(nota).arg(d.id));
        int i = 0;
        for (const Item& item : itens) {
            ++i;
            const double linha = nota * 100 + i;
            exec(QString("INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, "
                         "codigo_unidade_medida, sequencial_grupo_icms, classificacao_fiscal) VALUES (%1, %2, '%3', '%4', 1, "
                         "'02013000')")
                     .arg(linha)
                     .arg(item.codigo)
                     .arg(item.descricao)
                     .arg(item.unidade));
            exec(QString("INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, "
                         "sequencial_produto) VALUES (%1, %2, %1)")
                     .arg(linha)
                     .arg(nota));
            exec(QString("INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, "
                         "sequencial_produto, quantidade, peso, valor_unitario) VALUES (%1, %2, %1, %3, %4, %5)")
                     .arg(linha)
                     .arg(nota)
                     .arg(item.quantidade)
                     .arg(item.peso)
                     .arg(item.unitario));
            // KG items are priced by weight, others by quantity: 10 x 5 = 50 by default, but 2 x 5
            // = 10 for the same item in UN.
            total += (item.unidade == "KG" ? item.peso : item.quantidade) * item.unitario;
        }
        if (k == 1)
            for (const Desconto& desconto : d.descontos)
                exec(QString("INSERT INTO tavro_mat.nota_saida_desconto VALUES (%1, '%2', %3, %4)")
                         .arg(nota)
                         .arg(desconto.tipo)
                         .arg(desconto.percentual)
                         .arg(desconto.valor));
    }
    // Amounts go in as text with two decimals because arg() writes a double with six significant
    // digits by default and would turn 12345.67 into 12345.7. base_icms takes the same %5 as
    // total_produtos, so a reduced base has to be set by an update afterwards.
    exec(QString("INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, "
                 "data_entrada, data_emissao, total_produtos, valor_total, frete, despesas_acessorias, especie_volumes, "
                 "situacao, tipo_frete, peso_bruto, peso_liquido, sequencial_transportadora, observacoes, "
                 "codigo_natureza_operacao, aliquota_icms, base_icms, valor_icms, valor_ipi) VALUES (%1, %2, %3, %4, "
                 "DATE '2026-12-16', DATE '2026-12-15', %5, %6, %7, 0, 'CAIXAS', '%8', 'C', 120, 100, %9, %10, '1202', 12, "
                 "%5, %11, 0)")
             .arg(d.id)
             .arg(d.numeroEntrada)
             .arg(d.empresa)
             .arg(d.cliente)
             .arg(QString::number(total, 'f', 2))
             .arg(QString::number(total + d.frete, 'f', 2))
             .arg(QString::number(d.frete, 'f', 2))
             .arg(d.situacaoEntrada)
             .arg(d.comTransportadora ? QStringLiteral("1") : QStringLiteral("NULL"))
             .arg(texto(d.observacoes))
             .arg(QString::number(total * 0.12, 'f', 2)));
    exec(QString("INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, observacao, sequencial_nota_entrada) "
                 "VALUES (%1, '%2', %3, %1)")
             .arg(d.id)
             .arg(d.situacao)
             .arg(texto(d.observacao)));
}

void ReturnsFixture::selecionaDevolucoes(const QList<double>& keys)
{
    // Drops the previous selection, or the returns of an earlier pass would stay selected with the
    // new ones.
    exec("DELETE FROM tavro.clausula_in WHERE chave = 0");
    for (double k : keys)
        exec(QString("INSERT INTO tavro.clausula_in (numero, chave) VALUES (%1, 0)").arg(k));
    devolucoes->AbreDevolucoes(keys);
}

QString ReturnsFixture::situacaoDevolucao(double id)
{
    return scalar(QString("SELECT situacao FROM tavro_ven.devolucao_cliente WHERE id_devolucao_cliente = %1").arg(id)).toString();
}

QVariant ReturnsFixture::numeroDevolucao(double id)
{
    return scalar(QString("SELECT numero_nota_entrada FROM tavro_ven.devolucao_cliente WHERE id_devolucao_cliente = %1").arg(id));
}

// The table takes the rate before the amount, so aliquota fills %4 and imposto %5, the reverse of
// the parameters.
void ReturnsFixture::icms(double id, const char* cfop, double base, double imposto, double aliquota, const char* observacoes)
{
    exec(QString("INSERT INTO tavro_mat.tributacao_entrada VALUES (%1, 1, 3, '%2', %3, %4, %5, '%6')")
             .arg(id)
             .arg(cfop)
             .arg(base)
             .arg(aliquota)
             .arg(imposto)
             .arg(observacoes));
}

// The overlap does not depend on timing: this connection holds advisory lock 4242, the trigger
// stops the first host on it inside its UPDATE, the second host runs up against what the first
// holds, and then the lock is released. A failed ASSERT here ends this function but not the
// calling test.
void ReturnsFixture::duasEstacoes(const char* exportacao, double primeira, double segunda, const QByteArray& respostas)
{
    QSqlDatabase controle = fresh.open(QStringLiteral("controle"));
    QSqlQuery q(controle);
    // The first workstation stops once it writes its return, until the test lets it go on.
    ASSERT_TRUE(q.exec(QString("CREATE OR REPLACE FUNCTION public.espera_primeira() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF NEW.id_devolucao_cliente = %1 THEN PERFORM pg_advisory_lock(4242); "
                               "PERFORM pg_advisory_unlock(4242); END IF; RETURN NEW; END $$")
                           .arg(primeira)));
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER espera BEFORE UPDATE ON tavro_ven.devolucao_cliente FOR EACH ROW "
               "EXECUTE FUNCTION public.espera_primeira()"));
    // Must be held before the first host starts, or its update would pass the trigger without
    // stopping. The lock belongs to this session, so the unlock has to go through the same
    // connection.
    ASSERT_TRUE(q.exec("SELECT pg_advisory_lock(4242)"));

    QTemporaryDir dir;
    QFile answers(dir.filePath("answers.txt"));
    ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
    answers.write(respostas);
    answers.close();
    const auto estacao = [&](QProcess& host, double chave) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVRO_LOCK_TIMEOUT", "120");
        // An inherited TAVRO_DB is taken out, which leaves --db to name the database.
        env.remove("TAVRO_DB");
        host.setProcessEnvironment(env);
        const QString k = QString::number(chave);
        host.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--answers", answers.fileName(), "--out", dir.filePath(k), "print",
                                     exportacao, "--select", k});
        ASSERT_TRUE(host.waitForStarted());
    };
    // Whether a workstation waits for the advisory lock (or for any other lock).
    const auto esperando = [&](bool advisory) {
        QSqlQuery w(controle);
        // pg_locks covers the whole server, so the pid filter leaves out sessions of other
        // databases. The first host's wait is of type advisory and thus is not mistaken for the
        // second's.
        w.exec(QString("SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype %1 'advisory' AND pid IN "
                       "(SELECT pid FROM pg_stat_activity WHERE datname = current_database())")
                   .arg(advisory ? "=" : "<>"));
        return w.next() && w.value(0).toInt() > 0;
    };
    QProcess um;
    estacao(um, primeira);
    // waitForFinished(20) is both the pause between polls and the way out when the host ends
    // without reaching the trigger; the assertion below then shows its error output.
    while (!esperando(true) && !um.waitForFinished(20)) {
    }
    ASSERT_EQ(um.state(), QProcess::Running) << um.readAllStandardError().toStdString();
    QProcess dois;
    estacao(dois, segunda);
    // The second waits at the lock (or, were there none, ends having numbered).
    while (!esperando(false) && !dois.waitForFinished(20)) {
    }
    // Released only once the second host waits or has ended; any earlier, the first could finish
    // before the two meet.
    ASSERT_TRUE(q.exec("SELECT pg_advisory_unlock(4242)"));
    um.waitForFinished(120000);
    dois.waitForFinished(120000);
    ASSERT_EQ(um.state(), QProcess::NotRunning);
    ASSERT_EQ(dois.state(), QProcess::NotRunning);
    EXPECT_EQ(um.exitCode(), 0) << um.readAllStandardError().toStdString();
    EXPECT_EQ(dois.exitCode(), 0) << dois.readAllStandardError().toStdString();
    // Dropping needs an exclusive lock on the table, so it comes after both hosts have ended. A
    // later call can then create the trigger again.
    ASSERT_TRUE(q.exec("DROP TRIGGER espera ON tavro_ven.devolucao_cliente"));
}

}  // namespace returns_test
