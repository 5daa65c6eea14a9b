#pragma once
// The employee screen's tests: the detail screen opened as the clerk opens it, the employee role
// opened from the role panel (the payroll switch off) or through the per-company list (on), the
// companies, code tables and an employee row builder, and the session switched to other roles.

#include "../papeis/papeis_fixture.h"

#include "entities/funcionario/dialogos/u_entidade2_detalhe_funcionario_empresa.h"
#include "entities/funcionario/u_entidade2_funcionario.h"
#include "entities/registro_telas.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QCoreApplication>

namespace funcionariotest {

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;
using Tela = TF_Entidade2_Funcionario;

// The session switched to other database users, each with its role permissions; reset at the end.
template <class Base> class ComUsuarios : public Base {
protected:
    void TearDown() override
    {
        this->exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
        Base::TearDown();
    }
    // The session as another database user: "admin" holds TAVRO_ADMIN, "balcao" does not, "tavro"
    // is the suite's owner name. Each role is created once per cluster and granted TAVRO_USER.
    QString comoUsuario(const QString& quem)
    {
        const QString nome = quem == QLatin1String("tavro") ? QStringLiteral("tavro") : QStringLiteral("tavro_teste_") + quem;
        this->exec(
            QStringLiteral("DO $$ BEGIN\n"
                           "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN CREATE ROLE %1 NOLOGIN; END IF;\n"
                           "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$")
                .arg(nome));
        this->exec(QStringLiteral("GRANT tavro_user TO %1").arg(nome));
        if (quem == QLatin1String("admin"))
            this->exec(QStringLiteral("GRANT tavro_admin TO %1").arg(nome));
        setupPara(nome.toUpper());
        this->exec(
            QStringLiteral("INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('segredo', gen_salt('bf'))) "
                           "ON CONFLICT DO NOTHING"));
        this->database->Commit();
        // As the host hands its session over: the user's login, the application role enabled with
        // its password (membership alone reaches no row).
        this->exec(QStringLiteral("SET SESSION AUTHORIZATION %1").arg(nome));
        this->exec(QStringLiteral("SELECT tavro.set_role('TAVRO_USER', 'segredo')"));
        return nome.toUpper();
    }
    // The role permissions of another user, as setupUsuario gives the test's own (once per user).
    void setupPara(const QString& usuario)
    {
        if (this->value(QStringLiteral("SELECT count(*) FROM tavro_ven.setup_entidade WHERE username = '%1'").arg(usuario))
                .toInt() > 0)
            return;
        const int id =
            this->value(QStringLiteral("SELECT coalesce(max(id_setup_entidade), 0) + 1 FROM tavro_ven.setup_entidade")).toInt();
        this->exec(QStringLiteral("INSERT INTO tavro_ven.setup_entidade (id_setup_entidade, username) VALUES (%1, '%2')")
                       .arg(id)
                       .arg(usuario));
        this->exec(
            QStringLiteral("INSERT INTO tavro_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade, permissao_cadastro, "
                           "altera_cpf_cnpj) SELECT %1, id_tipo_entidade, 1, 1 FROM tavro_ven.tipo_entidade")
                .arg(id));
    }
};

class FuncionarioTest : public ComUsuarios<PapeisTest> {
protected:
    void SetUp() override
    {
        ComUsuarios<PapeisTest>::SetUp();
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES "
            "(1, 'FRIGORIFICO UM LTDA', 'OUTR'), (2, 'FRIGORIFICO DOIS LTDA', 'AGRI'), (3, 'FILIAL TRES', 'OUTR')"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        exec(QStringLiteral("INSERT INTO tavro_rh.funcao VALUES (10, 'MOTORISTA'), (20, 'ANALISTA')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.ocorrencia_sefip VALUES (501, 5, 'SEM EXPOSICAO')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.fpas VALUES (601, 507, 'INDUSTRIA', 20), (602, 515, 'COMERCIO', 20)"));
        exec(QStringLiteral("INSERT INTO tavro_rh.parametro_folha VALUES (1, 601, 0), (2, 602, 1)"));
        exec(QStringLiteral("INSERT INTO tavro_fis.seguradora VALUES (1, 'SEGURADORA SUL')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.nacionalidade VALUES (701, 10, 'BRASILEIRA')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.grau_instrucao VALUES (801, 7, 'MEDIO COMPLETO')"));
        exec(QStringLiteral("INSERT INTO tavro_rh.cargo VALUES (901, 'MOTORISTA DE CAMINHAO', '782510')"));
        entidade(700, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO DA SILVA"));
        exec(
            QStringLiteral("UPDATE tavro_ven.entidade SET data_nascimento = DATE '1980-05-17', fone = '4733221100', "
                           "e_mail = 'joao@x.com' WHERE id_entidade = 700"));
        database->Commit();
    }
    void TearDown() override { ComUsuarios<PapeisTest>::TearDown(); }
    // An employee row: code, entity, company, registration number and dismissal date (empty: current).
    void funcionario(int codigo, int id, int empresa, int re, const QString& demissao = {}, const QString& extra = {})
    {
        exec(QStringLiteral(
                 "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, "
                 "codigo_re, data_demissao, aprovacao_orcamento, liberacao_modo, aprovacao_modo) VALUES "
                 "(%1, %2, 'PR', 'JOAO DA SILVA', 'A', %3, %4, %5, 'N', 'N', 'N')")
                 .arg(codigo)
                 .arg(id)
                 .arg(empresa)
                 .arg(re)
                 .arg(demissao.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("DATE '%1'").arg(demissao)));
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE tavro_rh.funcionario SET %1 WHERE codigo_funcionario = %2").arg(extra).arg(codigo));
    }
    // Opens the screen from the role panel; the per-company list is shown instead when the payroll
    // switch is on and the entity has rows (lista: the registration number of the line it opens
    // with "&Altera", 0 "&Novo").
    bool abreFuncionario(const std::function<void(Tela&)>& acao, double lista = -1)
    {
        if (lista >= 0) {
            dialogs.expectForm(kListaForm, [lista](TForm& f) {
                auto& l = dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
                if (lista == 0) {
                    l.B_Novo->click();
                } else {
                    ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("CODIGO_RE"), lista)) << lista;
                    l.B_Altera->click();
                }
                f.Close();
            });
            detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
            dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [acao](TForm& f) {
                auto& t = dynamic_cast<Tela&>(f);
                acao(t);
                if (t.isVisible() && t.qryFuncionario->Active() && t.qryFuncionario->State() != dsBrowse)
                    t.qryFuncionario->Cancel();
                if (t.isVisible())
                    t.Close();
            });
            return roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
        }
        // A test that stopped early leaves the row edited: cancelled, the screen closes without asking.
        return abrePapel<Tela>(Papel::Funcionario, QStringLiteral("F_Entidade2_Funcionario"), [acao](Tela& t) {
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
    const QString kListaForm = QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa");
};

}  // namespace funcionariotest
