// The entity list over 100,000 entities and 150,000 link rows: opening it, a "Contendo" search on
// the name and a title click on the name, each timed.

#include "entities/entidade/u_entidade2.h"
#include "framework/db_grid.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

struct Server {
    Server()
    {
        handle.connectionName = QStringLiteral("bench_entities");
        db.open(handle.connectionName);
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.AttachHandle(&handle);
        database.Execute(QStringLiteral(
            "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, nome, fantasia, ativa) "
            "SELECT g, g, 'J', lpad(g::text, 14, '0'), 'ENTIDADE ' || g || CASE WHEN g % 100 = 0 THEN ' FRIGORIFICO' ELSE '' END, "
            "'FANTASIA ' || g, 1 FROM generate_series(1, 100000) g"));
        // 150,000 links: every entity one role, every second a second role.
        database.Execute(QStringLiteral(
            "INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade) "
            "SELECT g, g, 101 FROM generate_series(1, 100000) g "
            "UNION ALL SELECT 100000 + g, g, 103 FROM generate_series(2, 100000, 2) g"));
        database.Execute(QStringLiteral("ANALYZE tavro_ven.entidade"));
        database.Execute(QStringLiteral("ANALYZE tavro_ven.relacionamento_entidade"));
    }
    tavro::test::FreshDatabase db;
    TDbHandle handle;
    TDatabase database;
};

Server& server()
{
    static Server s;
    return s;
}

void BM_EntityListOpen(benchmark::State& state)
{
    server();
    for (auto _ : state) {
        auto* lista = tavro::ui::TForm::Create<TF_Entidade2>(nullptr);
        lista->show();
        QApplication::processEvents();
        state.counters["rows"] = lista->qryEntidades->RecordCount();
        lista->Free();
    }
}
BENCHMARK(BM_EntityListOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EntityListSearchAndTitleClick(benchmark::State& state)
{
    server();
    auto* lista = tavro::ui::TForm::Create<TF_Entidade2>(nullptr);
    lista->show();
    QApplication::processEvents();
    for (auto _ : state) {
        lista->ComboBox1->setCurrentText(QStringLiteral("nome"));
        lista->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        lista->Word_Search->setText(QStringLiteral("frigorifico"));
        lista->B_PesquisaClick(nullptr);
        QApplication::processEvents();
        state.counters["found"] = lista->qryEntidades->RecordCount();
        lista->ListaEntidadesTitleClick(lista->ListaEntidades->Columns(1));
        QApplication::processEvents();
    }
    lista->Free();
}
BENCHMARK(BM_EntityListSearchAndTitleClick)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
