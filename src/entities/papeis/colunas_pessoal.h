#pragma once
// The columns of TAVRO_RH.FUNCIONARIO that the staff screens write, as one table: for each column
// the statements it belongs to (the employee's modify and insert, the third party's modify and
// insert), the expression it is written with when that is not its own field, and its new-row value
// for an employee and for a third party. The update objects and the new-row defaults of both
// screens are made from it.

#include <QString>
#include <QVariant>

#include <vector>

class TDataSet;
class TUpdateSQL;

namespace tavro::entities {

// The statements a column belongs to.
enum TUsoColuna : unsigned {
    Altera = 1,          // the employee's modify
    Insere = 2,          // the employee's insert
    AlteraTerceiro = 4,  // the third party's modify
    InsereTerceiro = 8,  // the third party's insert
};

// Who the row is: an employee ('PR') or a third party ('TR').
enum class TPessoal { Funcionario, Terceiro };

struct TColunaFuncionario {
    const char* nome;
    unsigned uso;
    // The new-row value: a number, a quoted text ("'N'") or "Null"; nullptr: none.
    const char* padrao;
    const char* padraoTerceiro;
    // Written as this expression in place of ":NOME" (nullptr: its own field); soAltera: in the
    // modify statements only.
    const char* expressao = nullptr;
    bool soAltera = false;
};

const std::vector<TColunaFuncionario>& ColunasFuncionario();

// The value a default text stands for: Null, a text without its quotes, or a number.
QVariant ValorPadrao(const char* padrao);

// The modify, insert and delete statements of the role's update object (the delete and the
// modify by :OLD_CODIGO_FUNCIONARIO), each with the change tag after its first keyword.
QString ComandoAltera(TPessoal pessoal, const QString& tag);
QString ComandoInsere(TPessoal pessoal, const QString& tag);
QString ComandoExclui(const QString& tag);
void MontaAtualizacao(TUpdateSQL* atualizacao, TPessoal pessoal, const QString& tag);

// Sets the role's new-row values of the table on the current row.
void AplicaPadroes(TDataSet* dataSet, TPessoal pessoal);

// The descriptions of the row's codes (the row is F) and the outer joins that bring them, as the
// staff screens' role queries select them.
QString ColunasDescricaoFuncionario();
QString JuncoesDescricaoFuncionario();

}  // namespace tavro::entities
