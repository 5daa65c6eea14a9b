#pragma once
// The sales-agent screen's tests: the role screens' fixture with the current company (its line of
// business), commission and closing types, agents of each kind and the screen opened from the
// role panel.

#include "../partes.h"
#include "../papeis/papeis_fixture.h"

#include "entities/representante/u_entidade2_representante.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"

namespace representantetest {

using tavro::entities::Papel;
using Tela = TF_Entidade2_Representante;

class RepresentanteTest : public papeistest::PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        empresa = GetEmpresaAtual().toInt();
        exec(QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES "
                            "(%1, 'FRIGORIFICO UM', 'AGRI'), (%2, 'FRIGORIFICO DOIS', 'OUTR') ON CONFLICT DO NOTHING")
                 .arg(empresa)
                 .arg(empresa + 1));
        exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = 'AGRI' WHERE codigo_empresa = %1").arg(empresa));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.tipo_comissao (id_tipo_comissao, descricao, composicao, comissao_fixa, "
                           "comissao_variavel, faturamento, liquidacao) VALUES (1, 'FIXA PADRAO', 'S', 3, 0, 50, 50), "
                           "(2, 'VARIAVEL MARGEM', 'M', 1, 2.5, 100, 0)"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.tipo_comissao_variavel (id_tipo_comissao_variavel, id_tipo_comissao, tipo, "
                           "descricao, faixa_inicial, faixa_final, premio) VALUES (1, 2, 'MARGEM', 'ATE 10', 0, 10, 1), "
                           "(2, 2, 'MARGEM', 'ACIMA 10', 10.01, 100, 2)"));
        exec(QStringLiteral("INSERT INTO tavro_fin.tipo_fechamento_comissao VALUES (1, 'MENSAL'), (2, 'QUINZENAL')"));
        entidade(500, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO AGENTE"));
        database->Commit();
    }
    // An entity with its agent row of the code and type, and its link.
    void agente(int id, int codigo, const QString& tipo, const QString& nome)
    {
        entidade(id, QStringLiteral("F"), QStringLiteral("11144477735"), nome);
        exec(
            QStringLiteral("INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, "
                           "tipo_agente, fone) VALUES (%1, %2, '%3', '%3', '%4', '4733330000')")
                .arg(codigo)
                .arg(id)
                .arg(nome, tipo));
        link(id, Papel::Representante);
    }
    bool abreAgente(const std::function<void(Tela&)>& acao)
    {
        return abrePapel<Tela>(Papel::Representante, QStringLiteral("Agente"), acao);
    }
    static TField* campo(Tela& t, const char* nome)
    {
        return parte<TQuery>(t, "qryRepresentante")->FieldByName(QString::fromLatin1(nome));
    }
    // Closes the screen, answering No to the save offer when it asks.
    void sai(Tela& t)
    {
        if (parte<TQuery>(t, "qryRepresentante")->Editing())
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
        t.B_Sair->click();
    }

    int empresa = 0;
};

}  // namespace representantetest
