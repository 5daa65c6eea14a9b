-- What the lisardo, novacor and primora standalone forms read besides the other manual-note forms:
-- the state the lisardo form stores on a note, the cooperative's rural property the screen chooses
-- (its CNPJ), the livestock property's name and district, and the kind of a carrier's entity.

-- The address block's state a numbered lisardo note keeps.
ALTER TABLE tavro_mat.nota_saida ADD COLUMN IF NOT EXISTS uf varchar(2);

-- The rural property chosen on the standalone-note screen.
ALTER TABLE tavro_coop.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj varchar(20);

-- The note's own rural property, by its name in the address box.
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE tavro_pec.propriedade_rural ADD COLUMN IF NOT EXISTS bairro varchar(60);
