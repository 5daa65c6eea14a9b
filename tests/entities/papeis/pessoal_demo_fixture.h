#pragma once
// The staff screens' pictures on the demo's rows: the companies, the demo employee and third party
// with their portraits, signatures and files (suite/demo/90_ to 92_), their postal code, company 1.

#include "papeis_fixture.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFile>

namespace papeistest {

class PessoalDemoTest : public PapeisTest {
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
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
                           "VALUES (1, 1, 'BRUSQUE', 'SC', 4202909) ON CONFLICT DO NOTHING"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                           "VALUES ('88350-000', 'RUA DOS CAMINHONEIROS', 1, 'SAO LUIZ') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        database->Commit();
    }
};

}  // namespace papeistest
