// Pictures of the demo employee's signature, portrait and digital files (suite/demo/
// 92_arquivos_pessoal.sql), the screen opened through the per-company list.

#include "funcionario_fixture.h"
#include "support/galeria.h"

#include "platform/db/query.h"
#include "platform/ui/dbimage.h"

#include <QDir>
#include <QFile>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

class EntityGalleryFuncionarioArquivos : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        for (const char* arquivo : {"10_empresas.sql", "90_funcionarios.sql", "91_terceiros.sql", "92_arquivos_pessoal.sql"}) {
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        // The demo's postal code (70_entidades.sql holds it in the demo).
        exec(QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
                            "VALUES (1, 1, 'BRUSQUE', 'SC', 4202909) ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                            "VALUES ('88350-000', 'RUA DOS CAMINHONEIROS', 1, 'SAO LUIZ') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryFuncionarioArquivos, TheDemoEmployeesPicturesAndFiles)
{
    abre(900002);
    detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [this](tavro::ui::TForm& f) {
        auto& l = dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [](tavro::ui::TForm& tela) {
            auto& t = dynamic_cast<TF_Entidade2_Funcionario&>(tela);
            t.resize(1000, 700);
            EXPECT_FALSE(t.DBImage1->Empty()) << "the demo signature";
            t.PageControl1->setCurrentWidget(t.tsDocumentos);
            EXPECT_FALSE(t.Foto->Empty()) << "the demo portrait";
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_documentos_foto"))), 8);
            t.PageControl1->setCurrentWidget(t.tsFolhaPagamento);
            t.PageControl3->setCurrentWidget(t.TabSheetArquivosDigitais);
            EXPECT_EQ(t.Q_Arquivo->RecordCount(), 3) << "the PDF and the two pictures";
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_arquivos"))), 8);
            t.qryFuncionario->Cancel();
            t.Close();
        });
        l.B_Altera->click();
        f.Close();
    });
    ASSERT_TRUE(roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); }));
}
