// The suite's routines the role screens call, for what their callers rely on.

#include "../fixture.h"

#include "frame/u_tavro.h"

using enttest::EntidadesTest;

namespace {

class RotinasTest : public EntidadesTest {};

}  // namespace

TEST_F(RotinasTest, PisAndForeignTaxpayerDigits)
{
    struct Caso {
        const char* sql;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"tavro.valida_pis('120.54032.01-0')", 1},  // the check digit right, formatted
        {"tavro.valida_pis('12054032010')", 1},
        {"tavro.valida_pis('12054032015')", 0},  // wrong check digit
        {"tavro.valida_pis('17000000005')", 1},
        {"tavro.valida_pis('1700000000')", 0},  // ten digits
        {"tavro.valida_pis('')", 0},
        {"pkg_entidade.pa_calcular_dv_11_a('80000519')", 8},
        {"pkg_entidade.pa_calcular_dv_11_a('80024071')", 5},
        {"pkg_entidade.pa_calcular_dv_11_a('1234567')", 9},
        {"pkg_entidade.pa_calcular_dv_11_a('4000000')", 1},
        {"pkg_entidade.pa_calcular_dv_11_a('0')", 0},  // remainder 0
        {"pkg_objeto_custo_funcionario.nivel('1')", 1},
        {"pkg_objeto_custo_funcionario.nivel('1.02.003')", 3},
        {"pkg_objeto_custo_funcionario.nivel('')", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(value(QStringLiteral("SELECT %1").arg(QString::fromLatin1(c.sql))).toInt(), c.esperado.toInt()) << c.sql;
}

TEST_F(RotinasTest, SupplierGroupsWithZeroForAll)
{
    exec(QStringLiteral("INSERT INTO tavro_mat.familia (codigo_familia, nome) VALUES (1, 'BOVINOS'), (2, 'SUINOS')"));
    exec(
        QStringLiteral("INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES "
                       "(1, 10, 'CARCACA', 1), (1, 11, 'MIUDOS', 1), (1, 12, 'VELHO', 0), (2, 20, 'PERNIL', 1)"));
    auto grupos = [this](int fornecedor) {
        return value(QStringLiteral(
                         "SELECT string_agg(codigo_familia || '/' || codigo_grupo, ' ' ORDER BY codigo_familia, codigo_grupo) "
                         "FROM tavro_mat.grupo_fornecedor WHERE codigo_fornecedor = %1")
                         .arg(fornecedor))
            .toString();
    };
    exec(QStringLiteral("SELECT pkg_grupo_fornecedor.incluir(1, 70, 11)"));
    EXPECT_EQ(grupos(70), QStringLiteral("1/11"));
    exec(QStringLiteral("SELECT pkg_grupo_fornecedor.incluir(1, 70, 0)"));  // the family's active groups, no doubles
    EXPECT_EQ(grupos(70), QStringLiteral("1/10 1/11"));
    exec(QStringLiteral("SELECT pkg_grupo_fornecedor.incluir(0, 71, 0)"));  // every family
    EXPECT_EQ(grupos(71), QStringLiteral("1/10 1/11 2/20"));
}

TEST_F(RotinasTest, SupplierAnalyticAccount)
{
    const int empresa = GetEmpresaAtual().toInt();
    exec(QStringLiteral("INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, "
                        "classificacao, tipo_classificacao) VALUES (500, '2101', 'FORNECEDORES', %1, '2.1.01', 'P')")
             .arg(empresa));
    exec(QStringLiteral("INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (80, 'FRIGO SUL')"));
    auto existe = [&](const char* funcao) {
        return value(QStringLiteral("SELECT pkg_parametro_fornecedor.%1(%2, 80)").arg(QString::fromLatin1(funcao)).arg(empresa))
            .toString();
    };
    EXPECT_EQ(existe("existe_conta_contabil_fornec"), QStringLiteral("N"));
    EXPECT_EQ(existe("existe_conta_vinculada"), QStringLiteral("N"));
    exec(QStringLiteral("SELECT pkg_parametro_fornecedor.insere_conta_analitica_fornec(%1, 80, 2101)").arg(empresa));
    EXPECT_EQ(existe("existe_conta_contabil_fornec"), QStringLiteral("S"));
    EXPECT_EQ(existe("existe_conta_vinculada"), QStringLiteral("S"));
    EXPECT_EQ(value(QStringLiteral("SELECT c.conta || ' ' || c.descricao || ' ' || pkg_conta_contabil.possui_filhos(500) "
                                   "FROM tavro_mat.fornecedor f JOIN tavro_fis.conta_contabil c "
                                   "ON c.codigo_conta_contabil = f.codigo_conta_contabil WHERE f.codigo_fornecedor = 80"))
                  .toString(),
              QStringLiteral("210180 FRIGO SUL 1"));
    EXPECT_ANY_THROW(database->Execute(
        QStringLiteral("SELECT pkg_parametro_fornecedor.insere_conta_analitica_fornec(%1, 80, 9999)").arg(empresa)));
}

TEST_F(RotinasTest, PayrollDataCopiedOntoAnotherEmployee)
{
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, codigo_re, id_sindicato, id_cargo, numero_cbo, "
        "salario_contratual, utiliza_vale_transporte) VALUES "
        "(1, 'ORIGEM', 11, 3, 7, '782510', 2100.50, 1), (2, 'DESTINO', 22, NULL, NULL, NULL, NULL, 0)"));
    exec(QStringLiteral("SELECT pkg_funcionario.copiar_dados_funcionario(1, 2)"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT nome || ' ' || codigo_re || ' ' || id_sindicato || ' ' || id_cargo || ' ' || numero_cbo "
                             "|| ' ' || salario_contratual || ' ' || utiliza_vale_transporte FROM tavro_rh.funcionario "
                             "WHERE codigo_funcionario = 2"))
            .toString(),
        QStringLiteral("DESTINO 22 3 7 782510 2100.50 1"));
    EXPECT_ANY_THROW(database->Execute(QStringLiteral("SELECT pkg_funcionario.copiar_dados_funcionario(9, 2)")));
}
