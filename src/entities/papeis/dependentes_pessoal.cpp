// The staff screens' dependants list: its statements, grid and buttons.

#include "entities/papeis/dependentes_pessoal.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>

namespace tavro::entities {

// Fills lista and exclusao for the caller. The order matters: CriaDadosLista comes first because
// the query and data source it puts in lista are used below, and the grid is made before the
// buttons are attached. The list is not opened here, nor the delete run.
void CriaDependentes(QWidget* tela, QWidget* aba, TBlocoLista<ui::TDBGrid>& lista, TQuery*& exclusao, const char* menu,
                     int largura)
{
    CriaDadosLista(
        tela, lista,
        {"qryFuncDependente",
         QStringLiteral("SELECT D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, D.CPF,\n"
                        "       D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO,\n"
                        "       D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.CARTORIO,\n"
                        "       D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO,\n"
                        "       N.DESCRICAO DESCRICAO_NACIONALIDADE, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL\n"
                        "  FROM TAVRO_RH.DEPENDENTE D\n"
                        "  LEFT JOIN TAVRO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
                        "  LEFT JOIN TAVRO_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
                        " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n"
                        " ORDER BY D.ID_DEPENDENTE"),
         "CODIGO_FUNCIONARIO",
         nullptr,
         {},
         {},
         {},
         "dsFuncDependente"});
    TQuery* query = lista.Query;
    // The mask is set on the field after each open, with the configuration read again, so a
    // changed mask shows at the next open.
    query->AfterOpen = [query](TDataSet*) {
        query->FieldByName(QStringLiteral("CPF"))->SetEditMask(GetConfiguracao(QStringLiteral("mascara_cpf")).toString());
    };
    // Both keys are needed: the staff code confines the delete to the dependants of that staff
    // row.
    exclusao = NovaQuery(
        tela, "qryExcFuncDependente",
        QStringLiteral(
            "DELETE FROM TAVRO_RH.DEPENDENTE D\n WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO\n   AND D.ID_DEPENDENTE = :ID_DEPENDENTE"));
    for (const char* p : {"CODIGO_FUNCIONARIO", "ID_DEPENDENTE"})
        exclusao->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);

    auto* h = new QHBoxLayout(aba);
    // Only three columns are shown; the others selected remain readable from the query.
    lista.Grade =
        CriaGrade(aba, "DBGrid1", lista.Fonte, {{"ID_DEPENDENTE", "Código"}, {"NOME", "Nome"}, {"CPF", "CPF"}}, largura);
    h->addWidget(lista.Grade, 1);
    // Static, so the pointer handed to BotoesLista stays valid after this function returns.
    static const char* const itens[3] = {"Adiciona3", "Modifica3", "Exclui3"};
    BotoesLista(lista, aba, {"SpeedButton21", "SpeedButton23", "SpeedButton22", menu, itens});
}

}  // namespace tavro::entities
