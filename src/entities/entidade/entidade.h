#pragma once
// The entity model: the record that carries an entity to the role screens, the nine roles as one
// table, the column map of the copy of an entity into its role rows (the detail screen's copy and
// the role save both write by it), and the role-key lookup.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TDataSet;
class TQuery;

// The entity as the role screens receive it.
struct TEntidade {
    qint32 ID = 0;
    qint32 CodigoEntidade = 0;
    QString Aprovacao;
    QString TipoPessoa;
    QString CGC;
    QString IE;
    QString Nome;
    QDateTime DataNascimento;  // invalid: 0
    QString Fantasia;
    QString CEP;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CaixaPostal;
    QString EMail;
    QString Fone;
    QString FAX;
    QString Obs;
    QString Celular;
    QDateTime DataValidade;
};

// Fills the record from the current row of an entity dataset; Aprovacao and DataValidade unchanged.
void PreencheEntidade(const TDataSet& entidade, TEntidade& registro);

namespace tavro::entities {

// The roles, in the order of the list's boxes, of the filter dialog's and of the detail screen's
// panel; every table of roles (the one below, the role save's members, the copy map) keeps it.
enum class Papel { Assessor, Cliente, Fornecedor, Funcionario, Pecuarista, Representante, Transportadora, Cooperado, Terceiro };
inline constexpr int kPapeis = 9;

// One role: its code and lookup column, its titles, its places in the two other orders the roles
// are listed in, its rows and its screen.
struct TPapelInfo {
    Papel papel;
    int codigo;                  // CODIGO_TIPO_ENTIDADE
    const char* coluna;          // column of the role-key lookup
    const char* parametro;       // its parameter (CODIGO_TIPO_...)
    const char* titulo;          // caption: the list's box and the detail screen's panel
    const char* tituloPesquisa;  // the filter dialog's box
    const char* caixa;           // object name of the list's box
    const char* painel;          // the detail screen's panel: its box cb<painel> and its button rb<painel>
    int ordemChave;              // 1-based place of its column in the role-key lookup
    int ordemCodigos;            // 1-based place of its code in the detail screen's list of ticked roles
    const char* tabela;          // where the role rows live
    // The role query: the entity's role rows (parameters ID_ENTIDADE and, for some, ID_TIPO_ENTIDADE).
    const char* consulta;
    // The removal statement (parameters of the role query's row: OLD_...).
    const char* remocao;
    const char* pergunta;  // the removal question
    const char* tela;      // class of the role screen (registered by the role's own unit)
};

// The nine roles in enum order.
const std::array<TPapelInfo, kPapeis>& Papeis();
const TPapelInfo& InfoPapel(Papel papel);
// The nine roles in one of the table's orders (&TPapelInfo::ordemChave or ordemCodigos).
std::array<Papel, kPapeis> PapeisNaOrdem(int TPapelInfo::*ordem);

// The role-key lookup: one row, one column per role (and "Situacao_" + column with ATIVADO after
// each when situacao), parameters the nine codes. Plain joins: a missing code gives no row.
QStringList SqlChavesTipos(bool situacao);
// Binds the nine codes.
void ParametrosChavesTipos(TQuery& query);
// The key of a role in an open role-key lookup; 0 when it has no row.
double ChaveTipo(const TDataSet& chaves, Papel papel);
// ATIVADO of a role in the list's lookup; 0 when it has no row.
double SituacaoTipo(const TDataSet& chaves, Papel papel);

// One column of the copy: the record's field and the role table's column.
enum class CampoEntidade {
    TipoPessoa,
    CGC,
    IE,
    Nome,
    Fantasia,
    CEP,
    Endereco,
    Numero,
    Bairro,
    Cidade,
    UF,
    CaixaPostal,
    EMail,
    Fone,
    FAX,
    Celular,
    DataNascimento
};
struct TColunaCopia {
    CampoEntidade campo;
    const char* coluna;
    bool soDetalhe = false;  // written by the detail screen's copy only, not by the role save
};
struct TCopiaPapel {
    Papel papel;
    const char* tabela;
    const char* filtroExtra;  // added to the selection by ID_ENTIDADE
    std::vector<TColunaCopia> colunas;
};

// The copies in the order they run: customer, supplier, employee, agent, carrier.
const std::vector<TCopiaPapel>& MapaCopia();
// The copy of a role; raises when the role has none.
const TCopiaPapel& CopiaPapel(Papel papel);
// "UPDATE <table> SET <col> = :<col>, ... WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE<extra>"; the customer
// also sets CODIGO_CIDADE = :CODIGO_CIDADE.
QString SqlCopia(const TCopiaPapel& copia);
// The value of a record field as the copy binds it (Null for an empty date).
QVariant ValorCampo(const TEntidade& entidade, CampoEntidade campo);
// The entity row's column a record field is read from (PreencheEntidade).
const char* ColunaEntidade(CampoEntidade campo);

}  // namespace tavro::entities
