// The return-note run over 1,000 returns of 30 rows each (pelumar's form, two pages a return),
// pages built and recorded, the report discarded by the output; reports returns per second.

#include "host/screens/devolucao_nota_saida.h"
#include "platform/db/database.h"
#include "platform/report/report_output.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/returns/layouts.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDevolucoes = 1000;
constexpr int kLinhas = 30;

class Descarta : public tavro::report::ReportOutput {
public:
    void print(const tavro::report::ReportDocument& d, const tavro::report::PrintJob&) override
    {
        benchmark::DoNotOptimize(d.pages.size());
    }
    bool preview(const tavro::report::ReportDocument&, const tavro::report::PrintJob&, tavro::report::PrintButton) override
    {
        return false;
    }
};

std::unique_ptr<tavro::test::FreshDatabase> g_fresh;
QSqlDatabase g_conn;
TDbHandle g_handle;
std::unique_ptr<TDatabase> g_db;

void exec(const QString& sql)
{
    QSqlQuery q(g_conn);
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void setUp()
{
    g_fresh = std::make_unique<tavro::test::FreshDatabase>();
    g_conn = g_fresh->open(QStringLiteral("bench"));
    exec("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf) VALUES (7, 'EMPRESA 7', 'SC')");
    exec("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (7, 100)");
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) "
        "VALUES (1, 101, 'CLIENTE UM LTDA', '12345678000195')");
    exec(
        "INSERT INTO tavro_fin.cliente (codigo_cliente, tipo_pessoa, cgc, uf, cidade, id_entidade) "
        "VALUES (1, 'J', '12345678000195', 'SC', 'BRUSQUE', 1)");
    exec("INSERT INTO tavro_mat.estado VALUES ('SC', 1) ON CONFLICT DO NOTHING");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms) VALUES (1)");
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido, "
        "codigo_situacao_tributaria, aliquota) VALUES (1, 1, 1, '000', 12)");
    exec(QString(
             "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, codigo_unidade_medida, "
             "sequencial_grupo_icms) SELECT p, p, 'PRODUTO ' || lpad(p::text, 2, '0'), 'KG', 1 FROM generate_series(1, %1) p")
             .arg(kLinhas));
    exec(QString(
             "INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, data_emissao, "
             "sequencial_categoria_pedido) SELECT d, d, 7, 1, DATE '2026-12-01', 1 FROM generate_series(1, %1) d")
             .arg(kDevolucoes));
    exec(QString("INSERT INTO tavro_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto) "
                 "SELECT d * 100 + p, d, p FROM generate_series(1, %1) d, generate_series(1, %2) p")
             .arg(kDevolucoes)
             .arg(kLinhas));
    exec(QString("INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_cliente, "
                 "data_entrada, data_emissao, total_produtos, valor_total, situacao, tipo_frete, codigo_natureza_operacao) "
                 "SELECT d, 5000 + d, 7, 1, DATE '2026-12-16', DATE '2026-12-15', 1500, 1500, 'G', 'C', '1202' "
                 "FROM generate_series(1, %1) d")
             .arg(kDevolucoes));
    exec(QString("INSERT INTO tavro_ven.devolucao_cliente (id_devolucao_cliente, situacao, sequencial_nota_entrada) "
                 "SELECT d, 'G', d FROM generate_series(1, %1) d")
             .arg(kDevolucoes));
    exec(QString("INSERT INTO tavro_ven.devolucao_cliente_nota SELECT d, d, d FROM generate_series(1, %1) d").arg(kDevolucoes));
    exec(QString("INSERT INTO tavro_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, "
                 "sequencial_produto, quantidade, peso, valor_unitario) "
                 "SELECT d * 100 + p, d, p, 1, 10, 5 FROM generate_series(1, %1) d, generate_series(1, %2) p")
             .arg(kDevolucoes)
             .arg(kLinhas));
    exec(QString("INSERT INTO tavro.clausula_in (numero, chave) SELECT d, 0 FROM generate_series(1, %1) d").arg(kDevolucoes));
    g_handle.connectionName = QStringLiteral("bench");
    g_db = std::make_unique<TDatabase>();
    g_db->SetDatabaseName(QStringLiteral("Data_Base"));
    g_db->AttachHandle(&g_handle);
}

void BM_ReturnRun(benchmark::State& state)
{
    Descarta saida;
    tavro::report::ReportOutput* anterior = tavro::report::SetDefaultReportOutput(&saida);
    TF_Devolucao_Nota_Saida tela;
    for (auto _ : state) {
        state.PauseTiming();
        exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'G', numero_nota_entrada = NULL");
        tela.AbreDevolucoes({1});
        tavro::ui::ScriptedDialogs dialogs;
        tavro::ui::PrintAnswer ok;
        ok.accepted = true;
        dialogs.expectPrint(QStringLiteral("Imprimir"), ok);
        tavro::ui::ScopedDialogs scoped(dialogs);
        state.ResumeTiming();
        impressao_nota_devolucao_orvelo_pelumar(&tela, tela.RDprint1);
    }
    state.counters["returns/s"] =
        benchmark::Counter(double(kDevolucoes) * double(state.iterations()), benchmark::Counter::kIsRate);
    tavro::report::SetDefaultReportOutput(anterior);
}
BENCHMARK(BM_ReturnRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    benchmark::RunSpecifiedBenchmarks();
    g_db.reset();
    g_fresh.reset();
    return 0;
}
