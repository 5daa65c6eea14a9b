#pragma once
// The third party screen's tests: the detail screen opened as the clerk opens it, the third party
// role opened from the role panel, the companies and code tables, and a staff row builder.

#include "../papeis/papeis_fixture.h"

#include "entities/terceiro/u_entidade2_terceiro.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

namespace terceirotest {

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::MsgKind;
using tavro::ui::TForm;
using Tela = TF_Entidade2_Terceiro;

class TerceiroTest : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES "
            "(1, 'FRIGORIFICO UM LTDA', 'OUTR'), (2, 'FRIGORIFICO DOIS LTDA', 'OUTR'), (5, 'FILIAL CINCO', 'OUTR')"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        exec(QStringLiteral("INSERT INTO tavro_rh.funcao VALUES (10, 'MOTORISTA'), (20, 'AJUDANTE')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.ocorrencia_sefip VALUES (501, 5, 'SEM EXPOSICAO')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.nacionalidade VALUES (701, 10, 'BRASILEIRA')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.grau_instrucao VALUES (801, 7, 'MEDIO COMPLETO')"));
        exec(QStringLiteral("INSERT INTO tavro_fis.seguradora VALUES (1, 'SEGURADORA SUL')"));
        entidade(700, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO DA SILVA"));
        exec(
            QStringLiteral("UPDATE tavro_ven.entidade SET data_nascimento = DATE '1980-05-17', fone = '4733221100', "
                           "e_mail = 'joao@x.com' WHERE id_entidade = 700"));
        database->Commit();
    }
    // A staff row of the entity: code, company, registration number, type ('TR' or 'PR') and situation.
    void pessoal(int codigo, int id, int empresa, int re, const char* tipo = "TR", const char* situacao = "A",
                 const QString& extra = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, "
                 "codigo_re, aprovacao_orcamento, liberacao_modo, aprovacao_modo) VALUES "
                 "(%1, %2, '%3', 'JOAO DA SILVA', '%4', %5, %6, 'N', 'N', 'N')")
                 .arg(codigo)
                 .arg(id)
                 .arg(QLatin1String(tipo), QLatin1String(situacao))
                 .arg(empresa)
                 .arg(re));
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE tavro_rh.funcionario SET %1 WHERE codigo_funcionario = %2").arg(extra).arg(codigo));
    }
    // The entity is a vehicle owner of the fleet.
    void proprietario() { exec(QStringLiteral("INSERT INTO tavro_fro.proprietario (cnpj_cpf) VALUES ('52998224725')")); }
    void referencia(int id, int codigo, const char* tipo, const QString& observacao = QStringLiteral("OBS"))
    {
        exec(QStringLiteral(
                 "INSERT INTO tavro_rh.funcionario_referencia (id_funcionario_referencia, codigo_funcionario, referencia, "
                 "nome, fone1, observacao) VALUES (%1, %2, '%3', 'REF %1', '4733001122', '%4')")
                 .arg(id)
                 .arg(codigo)
                 .arg(QLatin1String(tipo), observacao));
    }
    bool abreTerceiro(const std::function<void(Tela&)>& acao)
    {
        // A test that stopped early leaves the row edited: cancelled, the screen closes without asking.
        return abrePapel<Tela>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [acao](Tela& t) {
            acao(t);
            if (t.isVisible() && t.qryFuncionario->Active() && t.qryFuncionario->State() != dsBrowse)
                t.qryFuncionario->Cancel();
        });
    }
    static TField* campo(Tela& t, const char* nome) { return t.qryFuncionario->FieldByName(QString::fromLatin1(nome)); }
    static void define(Tela& t, const char* nome, const QVariant& v)
    {
        if (t.qryFuncionario->State() == dsBrowse)
            t.qryFuncionario->Edit();
        campo(t, nome)->SetValue(v);
    }
};

}  // namespace terceirotest
